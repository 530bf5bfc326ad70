#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Card.h"
#include "engine/ConstantContainer.h"
#include "engine/ContractCommand.h"
#include "engine/Data.h"
#include "engine/DataTableReader.h"
#include "engine/IDebugGame.h"
#include "engine/Logic.h"

namespace SolitaireEngine {

// The one object through which the game talks to the card engine: one per deal.
//
// The rules read the table through a reader: the engine's own table by default, or the table
// view once the game hands it over with SetTableReader.
class Solitaire final : public IDebugGame {
public:
    // Every played deal: the table laid out from `deck` (consumed, at least 28 cards; throws
    // std::invalid_argument otherwise) and the deal's stored solution.
    Solitaire(std::vector<Card> deck, std::vector<ContractCommand> solutionCommands);
    // The same with the rules' own chance (which of equal places a tapped card takes) drawn
    // from `seed` instead of the clock: one seed, the same choices.
    Solitaire(std::vector<Card> deck, std::vector<ContractCommand> solutionCommands,
              std::uint64_t seed);
    // The generator. With isSolvedDeck false it only deals a shuffled pack with no solution;
    // with true it makes a winnable deal and its solution, trying fresh shuffles until one
    // works. Clock-seeded.
    Solitaire(bool isSolvedDeck, bool isOneCardSet);
    // The same from a seed: one seed, one deal.
    Solitaire(bool isSolvedDeck, bool isOneCardSet, std::uint64_t seed);
    // The same with the scoring mode's recycle limit (Solver::SetRecycleLimit): the solution
    // never turns the waste over more often than `recycleLimit` allows.
    Solitaire(bool isSolvedDeck, bool isOneCardSet, std::uint64_t seed, int recycleLimit);

    Solitaire(const Solitaire&) = delete;
    Solitaire& operator=(const Solitaire&) = delete;

    // Where the rules read the table; null gives back the engine's own table. The reader must
    // outlive its use here.
    void SetTableReader(const ITableReader* reader);

    ConstantContainer GetStackHolderId() const { return data_->GetStackHolderId(); }
    std::vector<Card> GetStartingCards() const { return data_->GetStartingCards(); }
    std::vector<int> GetStartingCardsId() const { return data_->GetStartingCardsId(); }

    bool CanAttach(int idFrom, int idTo) const { return logic_->CanAttach(idFrom, idTo); }
    bool HasBetterPlace(int id) { return logic_->HasBetterPlace(id); }
    int GetBetterPlace(int id) { return logic_->GetBetterPlace(id); }
    int ShouldOpenDownCard(int id) const { return logic_->ShouldOpenDownCard(id); }
    std::vector<ContractCommand> GetHints() const { return logic_->GetHints(); }
    bool HasHintInDeck(bool isOneCardSet) { return logic_->HasHintInDeck(isOneCardSet); }
    int GetLastClosedCardInDeck() const { return logic_->GetLastClosedCardInDeck(); }

    void Move(int idFrom, int idTo) { data_->Move(idFrom, idTo); }
    void TurnCard(int id) { data_->TurnCard(id); }
    // The magic wand's lift: card `id` turns face up and leaves its place in its pile for the
    // top, the cards that lay on it closing the gap. False, changing nothing, for an unknown id.
    bool LiftCard(int id) { return data_->SetOpenCard(id, true) && data_->MoveToEndList(id); }
    int ShiftDeck() { return logic_->GetNextDeckCard(); }
    void UndoShiftDeck() { logic_->UndoShiftDeck(); }
    void ReverseDeck(bool isOpenCard) { logic_->ReverseDeck(isOpenCard); }

    bool IsComplete() const { return logic_->IsComplete(); }
    bool IsCommunityHasAllOpenCard() const { return logic_->IsCommunityHasAllOpenCard(); }
    bool IsDeckEmpty() const { return logic_->IsDeckEmpty(); }
    int DeckRestCardsCount() const { return logic_->DeckRestCardsCount(); }

    bool IsIdInThronOrThronBase(int id);
    bool IsIdInCommunityOrCommunityBase(int id);
    void SetThronCardMove(int id, bool isMoved);
    bool GetThronCardMove(int id);
    void SetCommunityCardMove(int id, bool isMoved);
    bool GetCommunityCardMove(int id);
    int GetParentID(int id) { return data_->IdAnalizator(id).parentId; }

    const std::vector<ContractCommand>& GetSolution() const { return solutionCommands_; }
    // A winning line from the current position (SearchSolver, any number of recycles, at most
    // CURRENT_SOLUTION_STATES positions), found without changing the table; empty when the
    // deal is lost from here or no line was found in that budget. Runs in the caller's thread:
    // the game asks its worker instead (WinnableWatch).
    static constexpr std::int64_t CURRENT_SOLUTION_STATES = 200000;
    std::vector<ContractCommand> GetCurrentSolution(bool isOneCardSet) const;
    void Restart() { data_->Restart(); }

    std::vector<IDebugCardInfo> GetAllCards() const override;

    const Data& GetData() const { return *data_; }
    // The current table for a caller that lays it out wholesale (a resumed match whose steps
    // cannot be replayed). The dealt layout and the rules are untouched.
    Data::Holder& MutableTable() { return data_->MutableHolder(); }
    // How many shuffles the generator dealt before one could be won (1 for a played deal).
    int GeneratorAttempts() const { return attempts_; }

private:
    void Build(std::unique_ptr<Data> data);
    void Generate(bool isOneCardSet, std::uint64_t seed, int recycleLimit);

    std::unique_ptr<Data> data_;
    std::unique_ptr<DataTableReader> ownReader_;
    std::unique_ptr<Logic> logic_;
    std::vector<ContractCommand> solutionCommands_;
    int attempts_ = 1;
};

}  // namespace SolitaireEngine
