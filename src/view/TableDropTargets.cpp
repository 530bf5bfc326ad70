#include "view/TableDropTargets.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "view/CardItem.h"
#include "view/SolitaireStageViewHelperClass.h"

using Platform::Handle;
using Platform::UI::RectTransform;

void TableDropTargets::Highlight(CardItem* place, CardItem* moving) {
    RectTransform* placeHighlight = table_.parts().placeHighlight;
    if (!placeHighlight) return;
    Platform::GameObject& frame = placeHighlight->gameObject();
    if (place == highlighted_.Get() && (place != nullptr) == frame.activeSelf()) return;
    highlighted_ = Handle<CardItem>(place);
    const RectTransform* over = place ? place->rect() : nullptr;
    if (!over) {
        frame.SetActive(false);
        return;
    }
    // Over the place, a little wider than the card; among the piles, under the pile of the
    // card that moves, so the moving card stays on top.
    // Corners run lower-left, upper-left, upper-right, lower-right.
    const auto c = over->WorldCorners();
    const glm::vec2 size{glm::distance(c[0], c[3]), glm::distance(c[0], c[1])};
    placeHighlight->SetPosition((c[0] + c[2]) * 0.5f);
    placeHighlight->SetSizeDelta(size + glm::vec2(16, 16));
    frame.SetAsLastSibling();
    if (moving) table_.SetTopLayerFor(moving);
    frame.SetActive(true);
}

std::vector<CardItem*> TableDropTargets::Exposed() const {
    std::vector<CardItem*> exposed;
    for (CardItem* root : table_.GetFoundationStacks())
        exposed.push_back(root->getChildestCard());
    for (CardItem* root : table_.GetTableuStacks())
        exposed.push_back(root->getChildestCard());
    return exposed;
}

std::vector<std::int32_t> TableDropTargets::Nearest(CardItem* card) const {
    std::vector<std::pair<float, std::int32_t>> near;
    const RectTransform* own = card ? card->rect() : nullptr;
    if (!own) return {};
    const std::int32_t fromRoot = card->rootCard ? card->rootCard->Id : card->FirstCard()->Id;
    const glm::vec2 at = own->position();
    // A card held by the strip that shows of it hangs almost its whole height below the finger:
    // a drop with the finger on the target card must still reach it, however large the cards
    // are drawn against the columns' spacing (wide landscape tables grow the cards).
    const auto corners = own->WorldCorners();
    const float radius = std::max(radius_, std::abs(corners[1].y - corners[0].y));
    for (CardItem* candidate : Exposed()) {
        const CardItem* root = candidate->isRoot ? candidate : candidate->rootCard;
        if (root && root->Id == fromRoot) continue;
        const RectTransform* rt = candidate->rect();
        if (!rt) continue;
        const float d = glm::distance(rt->position(), at);
        if (d < radius) near.emplace_back(d, candidate->Id);
    }
    std::stable_sort(near.begin(), near.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::int32_t> ids;
    for (const auto& [d, id] : near)
        ids.push_back(id);
    return ids;
}

CardItem* TableDropTargets::TargetOf(CardItem* dragged) const {
    if (!dragged || !table_.links.canAttach) return nullptr;
    for (const std::int32_t id : Nearest(dragged))
        if (table_.links.canAttach(dragged->Id, id)) return table_.Registry().Find(id);
    return nullptr;
}
