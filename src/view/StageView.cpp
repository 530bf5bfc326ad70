/*
 * Turns id-based table commands into calls on the card objects of the view helper, and passes
 * stock commands to the deck object. It keeps no table state of its own. Apart from UnblinkAll,
 * the methods use the helper pointer unchecked, so it must be set before they are called.
 */
#include "view/StageView.h"

#include "view/CardItem.h"
#include "view/CardItemsDeck.h"
#include "view/SolitaireStageViewHelperClass.h"

void StageView::Init(std::int32_t null_card, std::int32_t deck_stack_holder,
                     const std::vector<std::int32_t>& foundation_stack_holder,
                     const std::vector<std::int32_t>& tableau_stack_holder,
                     const std::vector<SolitaireEngine::Card>& startingCards,
                     const DealContract& dealContract) {
    view->Init(null_card, deck_stack_holder, foundation_stack_holder, tableau_stack_holder,
               startingCards, dealContract);
}

void StageView::Restart(const std::vector<std::int32_t>& list, std::function<void()> callback) {
    view->Reset(list, std::move(callback));
}

void StageView::MoveCard(std::int32_t id, std::int32_t destination_id, bool animation,
                         bool move_back_to_parent) {
    // Both ids are resolved before anything moves, so an unknown one throws with the table
    // unchanged.
    CardItem* card = view->getCardById(id);
    CardItem* destination = view->getCardById(destination_id);
    // A hint passes the card's current parent as the place to return to, so it must be read before
    // the flight starts.
    if (move_back_to_parent)
        view->ShowMoveHint(card, destination, card->parentCard);
    else
        view->MoveCard(card, destination, animation, nullptr);
}

void StageView::TurnCard(std::int32_t id, bool isOpen) {
    view->TurnCard(view->getCardById(id), isOpen);
}

void StageView::ShakeCard(std::int32_t id) {
    view->ShakeCard(view->getCardById(id));
}

void StageView::BlinkCard(std::int32_t id) {
    // This lookup gives null for an unknown id where getCardById would throw.
    CardItem* card = view->FindCardItemObject(id);
    if (!card) return;
    view->ShakeCard(card);
    // Until the next touch the card stays marked and shakes again on the hint's timer.
    view->HighlightCard(card);
}

void StageView::UnblinkAll() {
    // A helper found here is kept, so later calls use it too; with none, nothing happens.
    if (!view) view = SolitaireStageViewHelperClass::instance();
    if (view) view->UnblinkAll();
}

std::int32_t StageView::ShiftDeck(bool forward) {
    if (!view->links.loadSuccess || !cardsDeck) return 0;
    return cardsDeck->ShiftDeck(forward);
}

void StageView::TurnDeck(bool forward) {
    if (!view->links.loadSuccess || !cardsDeck) return;
    cardsDeck->TurnDeck(forward);
}
