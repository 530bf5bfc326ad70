#pragma once

#include <cstdint>

// The engine side of the stage's commands: what an engine half of a command asks of the stage
// controller. Main thread only.
class IManagerBaseCommands {
public:
    virtual ~IManagerBaseCommands() = default;

    // Moves card idFrom with the cards on it onto pile or card idTo in the engine.
    virtual void Move(std::int32_t idFrom, std::int32_t idTo) = 0;
    // Flips card id in the engine.
    virtual void TurnCard(std::int32_t id) = 0;
    // Draws one stock card in the engine.
    virtual void ShiftDeck() = 0;
    // Puts the last drawn card back on the stock.
    virtual void UndoShiftDeck() = 0;
    // false: recycles the waste into the stock; true: undoes a recycle.
    virtual void ReverseDeck(bool isOpenCard) = 0;
    // Adds score to the match score and the gold balance (negative takes it back).
    virtual void Score(std::int32_t score) = 0;
    // Shows the floating score value at object whereID.
    virtual void ShowAddScoreAni(std::int32_t whereID, std::int32_t value) = 0;
    // Sets or clears the card's paid-for-foundation flag.
    virtual void SetThronCardMove(std::int32_t id, bool isMoved) = 0;
    // Sets or clears the card's column flag.
    virtual void SetCommunityCardMove(std::int32_t id, bool isMoved) = 0;
    // No effect.
    virtual void Init() {}
    // No effect.
    virtual void ClearEvent() {}
};
