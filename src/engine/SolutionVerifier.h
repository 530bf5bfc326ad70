#pragma once

#include <string>
#include <vector>

#include "engine/Card.h"
#include "engine/ContractCommand.h"
#include "engine/Data.h"

namespace SolitaireEngine {

class Solitaire;

// Plays one stored command on the engine alone, as a replay does: a move, a turn, a draw of
// one to three cards (one ShiftDeck each), a recycle; Nothing and unknown actions do nothing.
// No rule is checked.
void PlayCommand(Solitaire& game, const ContractCommand& command);

// What playing a stored solution from its dealt layout showed.
struct SolutionReport {
    bool ok = false;
    // Why the solution fails, naming the command; empty when ok.
    std::string error;
    // Moves, turns and draws, each counting one; recycles count zero.
    int length = 0;
    int recycles = 0;
};

// Deals `deck` into a Solitaire with `solution`, plays every command through the facade from
// the dealt layout and checks that the deal ends complete. Each command is also checked by
// Klondike's rules on its own (independently of the engine's Logic): a move must be legal, a
// turn must reveal a covered column card that is about to be uncovered, a three-card draw
// takes three cards while the stock holds them (in one-card play a draw of k is k single draws,
// so a three-card solution also plays there), a recycle needs an empty stock, every column top
// stays face up, and no move is undone by the next command.
SolutionReport VerifySolution(std::vector<Card> deck, const std::vector<ContractCommand>& solution,
                              bool isOneCardSet);

// The same from any position of the table (a deal in progress), with the same checks.
SolutionReport VerifySolutionFrom(const Data::Holder& table,
                                  const std::vector<ContractCommand>& solution, bool isOneCardSet);

}  // namespace SolitaireEngine
