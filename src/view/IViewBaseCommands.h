#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Card.h"

// How the stage controller and the view halves of its commands drive the table on screen.
// Implemented by StageView. Every call may arrive while earlier flights still run; the view
// queues nothing of its own (the pacing is the command queue's). Main thread only.
class IViewBaseCommands {
public:
    using DealContract = std::array<std::array<std::string, 7>, 7>;

    virtual ~IViewBaseCommands() = default;

    // Lays out a new deal: NULL_CARD, the Deck pile id, the 4 foundation ids, the 7 column ids,
    // the starting cards in deal-list order and the 7 x 7 deal pattern (" " empty, "0" face
    // down, "1" face up). The view either deals or restores a saved match.
    virtual void Init(std::int32_t null_card, std::int32_t deck_stack_holder,
                      const std::vector<std::int32_t>& foundation_stack_holder,
                      const std::vector<std::int32_t>& tableau_stack_holder,
                      const std::vector<SolitaireEngine::Card>& startingCards,
                      const DealContract& dealContract) = 0;
    // Deals the same deal again from the starting card ids, then calls `callback`.
    virtual void Restart(const std::vector<std::int32_t>& list, std::function<void()> callback) = 0;
    // Puts card `id` with the cards on it onto object `destination_id` (a card or a pile root,
    // empty piles included), flown or at once. With move_back_to_parent the card only flies to
    // the destination and back (a hint).
    virtual void MoveCard(std::int32_t id, std::int32_t destination_id, bool animation,
                          bool move_back_to_parent) = 0;
    // Turns card `id` face up (isOpen) or down; turning up a face-up card leaves it face up.
    virtual void TurnCard(std::int32_t id, bool isOpen) = 0;
    // Wobbles card `id` (a refused move).
    virtual void ShakeCard(std::int32_t id) = 0;
    // Draws attention to card `id` (a hint).
    virtual void BlinkCard(std::int32_t id) = 0;
    // Stops every attention effect.
    virtual void UnblinkAll() = 0;
    // forward: the top stock card goes face up onto the waste; backward: the top waste card goes
    // back on the stock face down. Returns the id of the card moved.
    virtual std::int32_t ShiftDeck(bool forward) = 0;
    // forward: the whole waste goes back to the stock face down; backward: undoes that.
    virtual void TurnDeck(bool forward) = 0;
};
