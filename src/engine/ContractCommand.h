#pragma once

#include <string>

namespace SolitaireEngine {

// The record of one engine move, exchanged by hints, stored solutions and the command builder.
class ContractCommand {
public:
    enum class State : int {
        Nothing = 0,         // no action; skipped wherever a list of moves is played
        Move = 1,            // move card idFrom, with every card on it, onto pile or card idTo
        TurnCard = 2,        // turn card idFrom face up
        ShiftDeckOnece = 3,  // draw one stock card (as a hint, idFrom names the card to point at)
        ShiftDeckTwice = 4,  // draw two
        ShiftDeckThird = 5,  // draw three
        ReverseDeck = 6,     // turn the whole waste back into the stock
    };

    // The draw of `cards` stock cards (1..3) as one command's action; Nothing for any other
    // count.
    static constexpr State DrawState(int cards) {
        return cards >= 1 && cards <= 3
                   ? static_cast<State>(static_cast<int>(State::ShiftDeckOnece) + cards - 1)
                   : State::Nothing;
    }
    // The stock cards a draw action turns; 0 for an action that is no draw.
    static constexpr int DrawnCards(State state) {
        return state >= State::ShiftDeckOnece && state <= State::ShiftDeckThird
                   ? static_cast<int>(state) - static_cast<int>(State::ShiftDeckOnece) + 1
                   : 0;
    }

    ContractCommand() = default;
    explicit ContractCommand(State state, int from = -1, int to = -1)
        : action(state), idFrom(from), idTo(to) {}

    State action = State::Nothing;
    int idFrom = -1;
    int idTo = -1;

    State Action() const { return action; }
    int IdFrom() const { return idFrom; }
    int IdTo() const { return idTo; }
    ContractCommand Copy() const { return *this; }

    // "action:idFrom:idTo", the item form of a solution line.
    std::string ToString() const {
        return std::to_string(static_cast<int>(action)) + ":" + std::to_string(idFrom) + ":" +
               std::to_string(idTo);
    }

    bool operator==(const ContractCommand&) const = default;
};

}  // namespace SolitaireEngine
