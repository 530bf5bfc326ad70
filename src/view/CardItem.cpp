/*
 * Keeps a card's logical state and its picture, and answers questions about the pile it lies in.
 * Initialising sets both together, while openCardAnim changes the state at once and leaves Update
 * to swap the picture halfway through the turn. Piles are walked in two ways: through the object
 * tree, and through the parentCard and _childCard links. Code that moves cards has to keep the two
 * in step, since getChildCardsList checks a link before it walks the tree.
 */
#include "view/CardItem.h"

#include <cmath>

#include "economy/GameDataManager.h"
#include "economy/PlayerData.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Screen.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleBurst.h"
#include "platform/ui/RectTransform.h"
#include "view/CardTouchHandler.h"
#include "view/DeviceOrientationHandler.h"
#include "view/SaluteAnimator.h"
#include "view/SolitaireStageViewHelperClass.h"

using Platform::UI::RectTransform;

namespace {
constexpr std::int64_t kGoldPerDayLimit = 10000;

// Without a data manager or player data the limit counts as not reached.
bool GoldLimitReached() {
    if (!Economy::GameDataManager::Exists()) return false;
    const auto& data = Economy::GameDataManager::Instance().mPlayerData;
    return data && data->mGetGoldFromCurDay >= kGoldPerDayLimit;
}
}  // namespace

// With ranks from 1 to 13 the numbers do not collide: suit 0 rank 13 gives 13, suit 1 rank 1 gives
// 14.
std::string CardItem::FaceSpriteName(int suit, int rank) {
    return "card/face/" + std::to_string(13 * suit + rank);
}

RectTransform* CardItem::rect() const {
    return gameObject().GetComponent<RectTransform>();
}

bool CardItem::allowClick() const {
    return (faceImage && faceImage->raycastTarget) || (backImage && backImage->raycastTarget);
}

// Sets both sides, the hidden one too, so turning the card does not change whether it can be
// clicked.
void CardItem::SetAllowClick(bool allow) {
    if (faceImage) faceImage->raycastTarget = allow;
    if (backImage) backImage->raycastTarget = allow;
}

void CardItem::initCard(std::int32_t id, bool isOpen, std::int32_t suit, std::int32_t rank) {
    Id = id;
    isOppened = isOpen;
    Suit = suit;
    Rank = rank;
    // A card dealt face up loses its special type and back; one dealt face down keeps them.
    if (isOpen) Rest();
    if (!isRoot) {
        UpdateCardBack();
        UpdateCardFace();
        openCard(isOpen);
    }
    gameObject().SetName("Card id: " + std::to_string(id));
    // A card inherits its pile's scale, so it keeps its own at 1.
    if (RectTransform* rt = rect(); rt && !isRoot) rt->localScale = {1, 1};
}

void CardItem::openCard(bool isOpen) {
    isOppened = isOpen;
    ShowSide(isOpen);
}

// Roots are piles without a picture of their own, so they are left alone.
void CardItem::ShowSide(bool faceUp) {
    if (isRoot) return;
    if (faceImage) faceImage->gameObject().SetActive(faceUp);
    if (backImage) backImage->gameObject().SetActive(!faceUp);
}

bool CardItem::showsFace() const {
    return faceImage && faceImage->gameObject().activeSelf();
}

void CardItem::openCardAnim(bool isOpen) {
    // The rules read the face at once; only the picture waits for the half-turn.
    isOppened = isOpen;
    turn = true;
    turnOpen = isOpen;
    time = 1;
    // From here on it is only about the reward offer, made when a special card turns face up and
    // not while a match is loading or being dealt.
    if (mCardType == eCardType::none || !isOpen) return;
    auto* view = SolitaireStageViewHelperClass::instance();
    if (!view || view->links.mIsLadingContinueMatchData || view->links.isDealing ||
        view->isDealingCards())
        return;
    // A red card whose cash is hidden looks like a plain one, so it offers nothing.
    if (mCardType == eCardType::red && !_isShowCash) return;
    if (view->links.offerSpecialReward) view->links.offerSpecialReward(*this);
}

void CardItem::UpdateCardBack() {
    if (!backImage) return;
    backImage->SetSprite(backSprite_);
}

void CardItem::UpdateCardFace() {
    // Ranks start at 1; a lower one leaves the sprite as it was.
    if (!faceImage || Rank < 1) return;
    faceImage->SetSprite(FaceSpriteName(Suit, Rank));
}

// A gold card refused by the daily limit keeps its previous type and back. Without a stage view
// the last cash setting is used again.
void CardItem::SetSpecialCard(eCardType type) {
    if (type == eCardType::gold && GoldLimitReached()) return;
    mCardType = type;
    auto* view = SolitaireStageViewHelperClass::instance();
    OnSetCashType(view ? view->links.showMoney : _isShowCash);
}

// Hiding cash gives a red card the plain back but keeps its type, so a later call with true brings
// the red back again.
void CardItem::OnSetCashType(bool show) {
    _isShowCash = show;
    if (mCardType == eCardType::gold)
        backSprite_ = GOLD_BACK_SPRITE;
    else if (mCardType == eCardType::red && show)
        backSprite_ = RED_BACK_SPRITE;
    else
        backSprite_ = BACK_SPRITE;
    UpdateCardBack();
}

void CardItem::Rest() {
    mCardType = eCardType::none;
    backSprite_ = BACK_SPRITE;
    UpdateCardBack();
}

// Reuses a handler already on the object, so attaching again does not add a second one.
void CardItem::attachListener(ICardItemActions* listener) {
    auto* handler = gameObject().GetComponent<CardTouchHandler>();
    if (!handler) handler = &gameObject().AddComponent<CardTouchHandler>();
    handler->Init(this, listener);
}

// Objects without a CardItem are skipped on the way up, so cards need not be direct children of
// each other.
CardItem* CardItem::getParentCard() const {
    for (Platform::GameObject* p = gameObject().parent(); p; p = p->parent())
        if (auto* card = p->GetComponent<CardItem>()) return card;
    return nullptr;
}

CardItem* CardItem::getRootCard() const {
    const CardItem* card = this;
    while (CardItem* parent = card->getParentCard())
        card = parent;
    return const_cast<CardItem*>(card);
}

// Follows the parentCard links, not the object tree as getRootCard does; a card without a link
// returns itself.
CardItem* CardItem::FirstCard() const {
    const CardItem* card = this;
    while (card->parentCard)
        card = card->parentCard;
    return const_cast<CardItem*>(card);
}

std::vector<CardItem*> CardItem::getChildCardsList() const {
    std::vector<CardItem*> list;
    // The link decides first: without a _childCard the list is empty, whatever the object tree
    // holds.
    if (!_childCard) return list;
    // Depth first through the object tree: a pile is a chain, so this is bottom to top.
    std::vector<const Platform::GameObject*> stack{&gameObject()};
    while (!stack.empty()) {
        const Platform::GameObject* o = stack.back();
        stack.pop_back();
        if (o != &gameObject())
            if (auto* card = o->GetComponent<CardItem>()) list.push_back(card);
        // Pushed last to first, so the first child is popped first and siblings keep their order.
        for (std::size_t i = o->childCount(); i-- > 0;)
            stack.push_back(&o->child(i));
    }
    return list;
}

CardItem* CardItem::getChildestCard() {
    CardItem* card = this;
    while (card->_childCard)
        card = card->_childCard;
    return card;
}

bool CardItem::CardInFoundationStack() const {
    // The pile is recognised by the id at the bottom of the link chain, so an unlinked card is
    // judged by its own id.
    const std::int32_t root = FirstCard()->Id;
    return SolitaireEngine::PileId::IsFoundation(root);
}

// The step is negative because a column runs downwards. Short columns get the full step, -40 or
// -90; beyond that it shrinks with 1/length, so the column's total height stays about the same.
// Not vertical, 10 cards open give -90, while 12 give 9 * -99 / 12 = -74.25, or -15 when close.
float CardItem::OffSetChildCard(int length, bool close) {
    const float r = SolitaireStageViewHelperClass::RatioResolution();
    const int limit = r > 1.5f ? limitCardPortrait : limitCardLandSpace;
    const DeviceOrientationHandler* handler = DeviceOrientationHandler::instance();
    const bool vertical = handler ? handler->isVertical : true;
    if ((vertical && length < limit) || length <= 10) return close ? -40.0f : -90.0f;
    const float f = vertical ? (r > 1.5f ? 50.0f : 13.0f) : 9.0f;
    float s = close ? f * -40.0f / (2.0f * length) : f * -90.0f * 1.1f / length;
    // Just past the limit the formula can still exceed the full step, so it is capped there.
    if (close && std::fabs(s) > 40) s = -40;
    if (!close && std::fabs(s) > 90) s = -90;
    return s;
}

void CardItem::showSalute() {
    if (!salute) return;
    if (RectTransform* own = rect(); own) {
        if (auto* fx = salute->gameObject().GetComponent<RectTransform>()) {
            fx->SetPosition(own->position());
            // The last sibling is drawn on top, so the effect is not covered by its neighbours.
            fx->gameObject().SetAsLastSibling();
        }
    }
    // The suit's colour, so a heart sparkles red and a spade gold.
    if (salute->suitParticle)
        salute->suitParticle->color = isRedSuit() ? Platform::Color{1.0f, 0.45f, 0.35f, 1}
                                                  : Platform::Color{1.0f, 0.85f, 0.35f, 1};
    salute->Show(Suit);
}

// Narrows the width alone, which looks like a turn about the vertical axis. Both sides are scaled,
// so the one that appears halfway already has the right width.
void CardItem::SetScale(float value) {
    if (faceImage)
        if (auto* rt = faceImage->gameObject().GetComponent<RectTransform>())
            rt->localScale.x = value;
    if (backImage)
        if (auto* rt = backImage->gameObject().GetComponent<RectTransform>())
            rt->localScale.x = value;
}

// time runs from 1 down past -1, so a turn lasts about 2 / speed seconds. Above zero the old side
// narrows; below it the new side widens by -time. A frame that goes from 0.3 to -0.2 swaps the
// side and draws it at width 0.2.
void CardItem::Update() {
    if (!turn) return;
    KeepAnimating();
    time -= speed * static_cast<float>(engine().time().deltaTime());
    if (time > 0) {
        SetScale(time);
        return;
    }
    // Comes before the end check, so even one long frame that skips the whole turn leaves the
    // right side showing.
    ShowSide(turnOpen);
    if (time < -1) {
        turn = false;
        time = 1;
        SetScale(1);
        return;
    }
    SetScale(-time);
}
