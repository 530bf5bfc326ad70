#pragma once

#include <bitset>
#include <cstdint>
#include <vector>

#include "engine/ContractCommand.h"
#include "engine/Data.h"
#include "engine/Logic.h"
#include "engine/Utils.h"

namespace SolitaireEngine {

// Plays one attempt at a deal on its own working table and records the play as a solution.
//
// The play is greedy in a fixed order of usefulness: safe foundation moves, moves that uncover
// a face-down card (from the column with most hidden cards first), other foundation moves,
// moves that free a face-up card for its foundation, waste moves, emptying a column for a King,
// and only then a draw from the stock. Every one of these moves gains something that no later
// move of the set gives back, so the play never moves a card back to where it just was.
//
// When bending is allowed (generating a new deal) and a whole pass of the stock has brought
// nothing, the next card to show on the waste takes the face of a card that play needs: the
// next card of a foundation, or else one that fits a column top or an empty column. Only
// faces that no recorded command has named are swapped, and the same swap is made in
// `dataOriginal`, so every command recorded so far stays valid for the deal that is handed out.
class Solver {
public:
    static constexpr int THREE_CARD_DEAL = Logic::THREE_CARD_DEAL;
    // An attempt that needs more commands than this is abandoned: nobody wants to watch it.
    static constexpr int MAX_COMMANDS = 320;
    // Vegas scoring lets the player turn the waste over twice, so by default a solution never
    // needs more: once they are spent, a stuck play bends the waste top instead of recycling.
    static constexpr int MAX_RECYCLES = 2;
    // A recycle limit meaning "as often as play needs" (standard scoring).
    static constexpr int UNLIMITED_RECYCLES = -1;
    static constexpr int MAX_BENDS = 52;

    // Works on copies of `table`; the caller's table is never changed.
    Solver(const Data& table, bool isOneCardSet, bool isAutocomplete, bool allowBending,
           std::uint64_t seed);

    // How often play may turn the waste over: 0 for cumulative Vegas, 2 for Vegas,
    // UNLIMITED_RECYCLES for standard scoring. Set before SolveAndBuild; MAX_RECYCLES by default.
    void SetRecycleLimit(int limit) { recycleLimit_ = limit; }
    int RecycleLimit() const { return recycleLimit_; }

    // Plays until every card is on a foundation (true) or play is stuck (false).
    bool SolveAndBuild();

    const Data& DataOriginal() const { return dataOriginal_; }
    const std::vector<ContractCommand>& CommandStream() const { return commandStream_; }
    int Recycles() const { return recycles_; }
    int Bends() const { return bends_; }

private:
    struct Candidate {
        int idFrom;
        int idTo;
        int priority;
    };

    bool TableStep();
    void CollectMoves(std::vector<Candidate>& moves) const;
    void Apply(const Candidate& move);
    void StockStep();
    // The Deck position whose card the next stock step will show on top of the waste.
    int NextShownDeckIndex() const;
    // Gives the card at Deck position `index` the face of a card that play needs.
    bool Bend(int index);
    bool IsAllGameOkSolved() const;
    void Record(ContractCommand command);
    int ThronCount(int suit) const;
    int FaceId(int suit, int rank) const { return faceIds_[suit * 14 + rank]; }

    Data data_;
    Data dataOriginal_;
    bool isOneCardSet_;
    bool isAutocomplete_;
    bool allowBending_;
    Utility::Utils utils_;
    std::vector<ContractCommand> commandStream_;
    // Card ids that some recorded command names; their faces are fixed for good.
    std::bitset<64> named_;
    // Card id of each (suit, rank), for finding a needed face.
    std::vector<int> faceIds_;
    int drawnSinceProgress_ = 0;
    int recycles_ = 0;
    int recycleLimit_ = MAX_RECYCLES;
    int bends_ = 0;
    int lastMovedCard_ = -1;
    int lastMovedFrom_ = -1;
};

}  // namespace SolitaireEngine
