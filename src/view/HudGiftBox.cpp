#include "view/HudGiftBox.h"

#include <algorithm>
#include <functional>
#include <glm/common.hpp>
#include <vector>

#include "economy/FlyBoxGift.h"
#include "economy/GameDataManager.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Screen.h"
#include "platform/physics/Body2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "view/CardItem.h"
#include "view/HideBottomPanelAnim.h"
#include "view/SolitaireStageViewHelperClass.h"

void HudGiftBox::Show() {
    host_.CancelInvoke("ShowFlyGift");
    if (!flies_) return;
    const Economy::PlayerData* p = Economy::GameDataManager::Instance().mPlayerData.get();
    if (!p || p->mGetGoldFromCurDay >= kMaxGoldFromCurDay) return;
    if (box_) {
        // Hidden and shown again, so a box still in flight starts a new flight.
        box_->SetActive(false);
        UpdateBounds();
        auto* rt = box_->GetComponent<Platform::UI::RectTransform>();
        if (const auto bounds = Bounds(); rt && bounds) rt->SetAnchoredPosition(bounds->center());
        box_->SetActive(true);
    }
    host_.Invoke("ShowFlyGift", kShowSeconds, [this] { Show(); });
}

std::optional<Platform::UiRect> HudGiftBox::Bounds(bool* room) const {
    if (room) *room = true;
    if (!box_) return std::nullopt;
    auto* rt = box_->GetComponent<Platform::UI::RectTransform>();
    const Platform::UI::RectTransform* parent = rt ? rt->parentRect() : nullptr;
    if (!parent) return std::nullopt;
    const Platform::UiRect area = parent->rect();
    float bottom = area.min.y, top = area.max().y;
    const std::size_t i = portrait_ ? 0 : 1;
    // The bands' edges in the parent's space: the floor's top edge, the ceiling's lower one.
    if (const Platform::UI::RectTransform* floor = table_.floor[i])
        for (const glm::vec2 corner : floor->WorldCorners())
            bottom = std::max(bottom, parent->WorldToLocal(corner).y);
    if (const Platform::UI::RectTransform* ceiling = table_.ceiling[i])
        for (const glm::vec2 corner : ceiling->WorldCorners())
            top = std::min(top, parent->WorldToLocal(corner).y);
    float left = area.min.x, right = area.max().x;
    // The rail stands on the right, or on the left for the left hand.
    if (!portrait_ && table_.rail && table_.rail->targetPanel) {
        float railLo = area.max().x, railHi = area.min.x;
        for (const glm::vec2 corner : table_.rail->targetPanel->WorldCorners()) {
            railLo = std::min(railLo, parent->WorldToLocal(corner).x);
            railHi = std::max(railHi, parent->WorldToLocal(corner).x);
        }
        if (railLo + railHi > 2 * area.center().x)
            right = std::min(right, railLo);
        else
            left = std::max(left, railHi);
    }
    // The table's piles and cards in the parent's space (the table has a canvas of its own).
    const Platform::UI::Canvas* own = parent->canvas();
    struct Extent {
        glm::vec2 lo, hi;
    };
    auto extent = [&](const CardItem* card) -> std::optional<Extent> {
        const Platform::UI::RectTransform* r = card ? card->rect() : nullptr;
        if (!own || !r || !r->canvas() || !card->gameObject().activeInHierarchy())
            return std::nullopt;
        Extent e{{area.max().x, area.max().y}, {area.min.x, area.min.y}};
        for (const glm::vec2 corner : r->WorldCorners()) {
            const glm::vec2 p =
                parent->WorldToLocal(own->ScreenToCanvas(r->canvas()->CanvasToScreen(corner)));
            e.lo = glm::min(e.lo, p), e.hi = glm::max(e.hi, p);
        }
        return e;
    };
    const std::vector<const CardItem*> piles = Piles();
    // In landscape the foundations and the stock with its waste stand down the sides: the lane
    // runs between them, under the columns.
    if (!portrait_ && view_) {
        std::vector<const CardItem*> sides(view_->GetFoundationStacks().begin(),
                                           view_->GetFoundationStacks().end());
        sides.push_back(view_->GetStockStack());
        sides.push_back(view_->GetDeckStack());
        for (const CardItem* side : sides)
            if (const auto e = extent(side)) {
                if (e->lo.x + e->hi.x < 2 * area.center().x)
                    left = std::max(left, e->hi.x);
                else
                    right = std::min(right, e->lo.x);
            }
    }
    // Under the lowest card or pile over the lane (the waste's fan and a card in flight too).
    for (const CardItem* pile : piles)
        if (const auto e = extent(pile); e && e->hi.x > left && e->lo.x < right)
            top = std::min(top, e->lo.y);
    // The anchored position is the pivot's offset from the anchor point; the whole box stays
    // inside, so the pivot keeps its distance from every edge.
    const glm::vec2 size = rt->size(), pivot = rt->layout.pivot;
    const glm::vec2 anchor = area.min + area.size * rt->layout.anchorMin;
    glm::vec2 lo = glm::vec2(left, bottom) + size * pivot - anchor;
    glm::vec2 hi = glm::vec2(right, top) - size * (glm::vec2(1) - pivot) - anchor;
    // A table with no room for the box: it stays in the middle of what there is.
    for (int axis = 0; axis < 2; ++axis)
        if (hi[axis] < lo[axis]) {
            if (room) *room = false;
            lo[axis] = hi[axis] = (lo[axis] + hi[axis]) * 0.5f;
        }
    return Platform::UiRect{lo, hi - lo};
}

void HudGiftBox::Veil(bool veiled) {
    veiledForDrag_ = veiled;
    if (!box_) return;
    // Its pictures step aside while a card is dragged, so the card is never drawn under it; and
    // while the table leaves it no room off the cards.
    const bool hidden = veiledForDrag_ || outOfRoom_;
    for (std::size_t k = 0; k < box_->childCount(); ++k)
        box_->child(k).SetActive(!hidden);
    if (auto* button = box_->GetComponent<Platform::UI::Button>())
        button->interactable = !outOfRoom_;
}

std::vector<const CardItem*> HudGiftBox::Piles() const {
    std::vector<const CardItem*> piles;
    if (!view_) return piles;
    for (const CardItem* f : view_->GetFoundationStacks())
        piles.push_back(f);
    for (const CardItem* c : view_->GetTableuStacks())
        piles.push_back(c);
    piles.push_back(view_->GetStockStack());
    piles.push_back(view_->GetDeckStack());
    for (const auto& [id, card] : view_->Registry().All())
        piles.push_back(card);
    return piles;
}

std::size_t HudGiftBox::Footprint() const {
    std::size_t h = 0;
    auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    auto mixFloat = [&mix](float f) { mix(std::hash<float>{}(f)); };
    auto mixRect = [&](const Platform::UI::RectTransform* r) {
        mix(std::hash<const void*>{}(r));
        if (!r) return;
        mix(r->gameObject().activeInHierarchy());
        mix(std::hash<const void*>{}(r->parentRect()));
        for (const glm::vec2 v : {r->anchoredPosition(), r->sizeDelta(), r->localScale,
                                  r->layout.anchorMin, r->layout.anchorMax, r->layout.pivot})
            mixFloat(v.x), mixFloat(v.y);
    };
    mix(portrait_);
    if (const Platform::Screen* screen = Platform::Screen::Instance())
        mixFloat(screen->size().x), mixFloat(screen->size().y);
    auto* rt = box_ ? box_->GetComponent<Platform::UI::RectTransform>() : nullptr;
    mixRect(rt ? rt->parentRect() : nullptr);
    for (std::size_t i = 0; i < 2; ++i)
        mixRect(table_.floor[i]), mixRect(table_.ceiling[i]);
    mixRect(table_.rail ? table_.rail->targetPanel : nullptr);
    for (const CardItem* pile : Piles())
        mixRect(pile ? pile->rect() : nullptr);
    return h;
}

void HudGiftBox::UpdateBoundsOnChange() {
    // The walk over every card's corners costs more than a look at where each card is: the
    // bounds follow only when something they are made of moved.
    const std::size_t footprint = Footprint();
    if (footprint == footprint_ && boundsKnown_) return;
    UpdateBounds();
}

void HudGiftBox::UpdateBounds() {
    footprint_ = Footprint();
    boundsKnown_ = true;
    auto* body = box_ ? box_->GetComponent<Platform::Body2D>() : nullptr;
    auto* rt = box_ ? box_->GetComponent<Platform::UI::RectTransform>() : nullptr;
    bool room = true;
    const auto bounds = Bounds(&room);
    if (!body || !rt || !bounds) return;
    body->bounds = bounds;
    const glm::vec2 at = glm::clamp(rt->anchoredPosition(), bounds->min, bounds->max());
    if (at != rt->anchoredPosition()) rt->SetAnchoredPosition(at);
    if (room == outOfRoom_) {
        outOfRoom_ = !room;
        Veil(veiledForDrag_);
        // Out of sight it keeps still, so it holds no frames coming; it glides on with room.
        if (auto* box = box_->GetComponent<Economy::FlyBoxGift>()) {
            if (room)
                box->Glide();
            else
                box->Stop();
        }
    }
}

void HudGiftBox::Rest() {
    if (box_) box_->SetActive(false);
    host_.CancelInvoke("ShowFlyGift");
    host_.Invoke("ShowFlyGift", kShowSeconds, [this] { Show(); });
}

void HudGiftBox::Hide() {
    if (box_) box_->SetActive(false);
    host_.CancelInvoke("ShowFlyGift");
}
