/*
 * Moves cards between the hidden pile and the open pile, one at a time for a draw and its undo, or
 * a whole pile for a recycle and its undo. The moves go through the view helper's MoveCard, so
 * without a helper no card changes place. Both roots must be assigned and set up by initDeck and
 * initDeckFaceUp before cards are dealt. A press goes to the manager, which decides what to draw
 * or turn.
 */
#include "view/CardItemsDeck.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "settings/GameSettings.h"
#include "view/CardItem.h"
#include "view/ICardActions.h"
#include "view/SolitaireStageViewHelperClass.h"

namespace {
CardItemsDeck* gInstance = nullptr;

CardItem* InitRoot(CardItem* root, std::int32_t id) {
    if (!root) return nullptr;
    root->isRoot = true;
    root->isDeck = true;
    root->initCard(id, false, -1, -1);
    root->parentCard = nullptr;
    // A root is its own root, so comparing a card's rootCard with a container tells which pile the
    // card is in.
    root->rootCard = root;
    root->childCardNull();
    return root;
}
}  // namespace

CardItemsDeck* CardItemsDeck::instance() {
    return gInstance;
}

void CardItemsDeck::Awake() {
    gInstance = this;
}

void CardItemsDeck::OnDestroy() {
    if (gInstance == this) gInstance = nullptr;
}

CardItem* CardItemsDeck::initDeck(std::int32_t containerId) {
    return InitRoot(deckHiddenContainer, containerId);
}

CardItem* CardItemsDeck::initDeckFaceUp(std::int32_t containerId) {
    return InitRoot(deckOpenedContainer, containerId);
}

std::int32_t CardItemsDeck::ShiftDeck(bool direction_forward) {
    auto* view = SolitaireStageViewHelperClass::instance();
    if (!view || !deckHiddenContainer || !deckOpenedContainer) return -1;
    CardItem* from = direction_forward ? deckHiddenContainer : deckOpenedContainer;
    CardItem* to = direction_forward ? deckOpenedContainer : deckHiddenContainer;
    CardItem* card = from->getChildestCard();
    // On an empty pile the exposed card is the root itself, which must not be moved.
    if (card == from) return -1;
    // Unlinked first, so the card below becomes the exposed one of its pile.
    if (card->parentCard) card->parentCard->childCardNull();
    card->openCard(direction_forward);
    view->MoveCard(card, to->getChildestCard(), true, nullptr);
    return card->Id;
}

void CardItemsDeck::TurnDeck(bool forward) {
    if (forward) {
        MoveDeckCard(deckOpenedContainer, deckHiddenContainer, false);
    } else {
        MoveDeckCard(deckHiddenContainer, deckOpenedContainer, true);
        // Needed for the refilled waste alone; the other direction leaves the waste empty.
        updateDeckOffsets(false);
    }
}

void CardItemsDeck::MoveDeckCard(CardItem* cardFrom, CardItem* cardTo, bool openCard) {
    auto* view = SolitaireStageViewHelperClass::instance();
    if (!view || !cardFrom || !cardTo) return;
    // A list taken up front, since the moves below relink the chain it was read from.
    std::vector<CardItem*> cards = cardFrom->getChildCardsList();
    // From the exposed card down: the pile turns over as a whole.
    for (auto it = cards.rbegin(); it != cards.rend(); ++it) {
        CardItem* card = *it;
        if (card->isRoot) continue;
        // With A, B, C from bottom to top, C lands on the root, B on C and A on B, so A ends up
        // exposed.
        view->MoveCard(card, cardTo, true, nullptr);
        cardTo = card;
        card->openCard(openCard);
    }
}

void CardItemsDeck::updateDeckOffsets(bool anim) {
    auto* view = SolitaireStageViewHelperClass::instance();
    if (!view || !deckOpenedContainer) return;
    const std::vector<CardItem*> waste = deckOpenedContainer->getChildCardsList();
    const std::size_t n = waste.size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t above = n - 1 - i;
        // An offset places the card lying on top. With five cards, `above` runs 4, 3, 2, 1, 0, so
        // indices 2, 3 and 4 get the step, and cards 3 and 4 show shifted sideways from card 2.
        waste[i]->offsetForAllChildsOpened = above < 3 ? fanStep : glm::vec2(0, 0);
    }
    for (CardItem* card : waste)
        view->updateOffset(card, anim);
    enableOnlyLast();
}

void CardItemsDeck::enableOnlyLast() {
    if (!deckOpenedContainer) return;
    for (CardItem* card : deckOpenedContainer->getChildCardsList())
        card->SetAllowClick(false);
    CardItem* top = deckOpenedContainer->getChildestCard();
    if (top != deckOpenedContainer) top->SetAllowClick(true);
}

void CardItemsDeck::SetDeckImage(bool b) {
    if (image) image->SetSprite(b ? sprire_refresh : sprire_lock);
}

void CardItemsDeck::pressDeck() {
    if (auto* view = SolitaireStageViewHelperClass::instance()) view->pressByDeck();
    if (!manager || !deckHiddenContainer) return;
    if (deckHiddenContainer->hasChildCard()) {
        manager->OnClickDeck();
        // Asked again because the click may have drawn the last card.
        if (Shell::GameSettings::Instance().isCumulativeVegasSet &&
            !deckHiddenContainer->hasChildCard())
            SetDeckImage(false);
    } else {
        manager->OnTurnDeck();
    }
}
