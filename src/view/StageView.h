#pragma once

#include "view/IViewBaseCommands.h"

class CardItemsDeck;
class SolitaireStageViewHelperClass;

// The stage controller's view of the table: IViewBaseCommands on top of the view helper and
// the stock. A plain object the scene owns (on "Stage View"); the controller holds it as
// IViewBaseCommands*.
class StageView : public IViewBaseCommands {
public:
    StageView(SolitaireStageViewHelperClass* view, CardItemsDeck* cardsDeck)
        : view(view), cardsDeck(cardsDeck) {}

    void Init(std::int32_t null_card, std::int32_t deck_stack_holder,
              const std::vector<std::int32_t>& foundation_stack_holder,
              const std::vector<std::int32_t>& tableau_stack_holder,
              const std::vector<SolitaireEngine::Card>& startingCards,
              const DealContract& dealContract) override;
    void Restart(const std::vector<std::int32_t>& list, std::function<void()> callback) override;
    // Unknown ids fail with std::out_of_range ("Can't find card with id <id>").
    void MoveCard(std::int32_t id, std::int32_t destination_id, bool animation,
                  bool move_back_to_parent) override;
    void TurnCard(std::int32_t id, bool isOpen) override;
    void ShakeCard(std::int32_t id) override;
    // An unknown id is ignored.
    void BlinkCard(std::int32_t id) override;
    void UnblinkAll() override;
    // Only once the match is loaded (ViewLinks::loadSuccess); otherwise 0 and nothing moves.
    std::int32_t ShiftDeck(bool forward) override;
    void TurnDeck(bool forward) override;

    SolitaireStageViewHelperClass* view;
    CardItemsDeck* cardsDeck;
};
