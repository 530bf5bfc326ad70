/*
 * Translates the pointer events on a card into calls on its listener, once Init has set both. Two
 * flags carry a gesture from one event to the next: pressedIn makes a release count as a tap, and
 * dragging_ lets the later drag events through. Cards on the stock and covered waste cards are
 * turned away before the listener hears of them.
 */
#include "view/CardTouchHandler.h"

#include "settings/GameSettings.h"
#include "settings/Sound.h"
#include "view/CardItem.h"
#include "view/CardItemsDeck.h"
#include "view/ICardItemActions.h"
#include "view/SolitaireStageViewHelperClass.h"

void CardTouchHandler::Init(CardItem* ownerCard, ICardItemActions* listener) {
    targetCard = ownerCard;
    view = listener;
}

bool CardTouchHandler::ShakeIfCovered() {
    if (!targetCard || !targetCard->rootCard) return false;
    if (targetCard->rootCard->Id != SolitaireStageViewHelperClass::WASTE_ROOT) return false;
    if (!targetCard->hasChildCard()) return false;
    if (auto* helper = SolitaireStageViewHelperClass::instance()) helper->ShakeCard(targetCard);
    return true;
}

// A card lying on the stock belongs to the stock area: its press draws or recycles.
static bool OnStock(const CardItem* card) {
    const CardItemsDeck* deck = CardItemsDeck::instance();
    return card && deck && card->rootCard && card->rootCard == deck->deckHiddenContainer;
}

void CardTouchHandler::OnPointerDown(Platform::UI::PointerEventData&) {
    pressedIn = false;
    if (!targetCard || !view) return;
    if (OnStock(targetCard)) {
        CardItemsDeck::instance()->pressDeck();
        return;
    }
    if (ShakeIfCovered()) return;
    view->pressByCard(targetCard);
    // Set after the early returns, so releasing a stock card or a shaken one is not a tap.
    pressedIn = true;
    if (Shell::GameSettings::Instance().isSoundSet) Shell::Sound::Instance().TouchCard();
}

void CardTouchHandler::OnPointerUp(Platform::UI::PointerEventData&) {
    if (!pressedIn) return;
    pressedIn = false;
    if (view && targetCard) view->clickByCard(targetCard);
}

void CardTouchHandler::OnBeginDrag(Platform::UI::PointerEventData&) {
    // A refused start leaves this false, and the drag events that follow are then ignored.
    dragging_ = false;
    if (!targetCard || !view || OnStock(targetCard)) return;
    if (ShakeIfCovered()) return;
    // Cleared before the draggable test, so on a card that cannot be dragged a release after a
    // drag attempt is still no tap.
    pressedIn = false;
    if (!draggable) return;
    dragging_ = true;
    view->startDragCard(targetCard);
}

void CardTouchHandler::OnDrag(Platform::UI::PointerEventData& event) {
    if (draggable && dragging_ && view) view->dragCard(event.position);
}

void CardTouchHandler::OnEndDrag(Platform::UI::PointerEventData&) {
    if (!draggable || !dragging_ || !view || !targetCard) return;
    dragging_ = false;
    view->endDragCard(targetCard);
}
