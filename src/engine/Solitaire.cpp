/*
 * Holds one deal together: the table data, a reader over it, the rules logic working through both,
 * and the deal's solution. The constructors either lay out a given deck, deal a seeded shuffle, or
 * search shuffle after shuffle for a winnable one, and all of them end in the same build step. The
 * remaining methods resolve card ids through the table data, pass the current position to the
 * search solver, or flatten the piles into a list for debugging.
 */
#include "engine/Solitaire.h"

#include "engine/Random.h"
#include "engine/SearchSolver.h"
#include "engine/Solver.h"

namespace SolitaireEngine {

Solitaire::Solitaire(std::vector<Card> deck, std::vector<ContractCommand> solutionCommands)
    : solutionCommands_(std::move(solutionCommands)) {
    Build(std::make_unique<Data>(std::move(deck)));
}

Solitaire::Solitaire(std::vector<Card> deck, std::vector<ContractCommand> solutionCommands,
                     std::uint64_t seed)
    : Solitaire(std::move(deck), std::move(solutionCommands)) {
    // The seed can go in only here: the delegated constructor has to run first, because it creates
    // the logic that owns this generator.
    logic_->utils = Utility::Utils(seed);
}

Solitaire::Solitaire(bool isSolvedDeck, bool isOneCardSet)
    : Solitaire(isSolvedDeck, isOneCardSet, Utility::Random::ClockSeed()) {}

Solitaire::Solitaire(bool isSolvedDeck, bool isOneCardSet, std::uint64_t seed)
    : Solitaire(isSolvedDeck, isOneCardSet, seed, Solver::MAX_RECYCLES) {}

Solitaire::Solitaire(bool isSolvedDeck, bool isOneCardSet, std::uint64_t seed, int recycleLimit) {
    if (isSolvedDeck) {
        Generate(isOneCardSet, seed, recycleLimit);
    } else {
        Build(std::make_unique<Data>(seed));
    }
}

// The order matters: the reader is made from the data, and the logic from both, so each must exist
// before the next is built.
void Solitaire::Build(std::unique_ptr<Data> data) {
    data_ = std::move(data);
    ownReader_ = std::make_unique<DataTableReader>(*data_);
    logic_ = std::make_unique<Logic>(*data_, *ownReader_);
}

// Each attempt draws two numbers from the one seeded sequence, first for the shuffle, then for the
// solver, so the same seed replays the same attempts. If the first two shuffles fail and the third
// is won, attempts_ ends at 3.
void Solitaire::Generate(bool isOneCardSet, std::uint64_t seed, int recycleLimit) {
    Utility::Random seeds(seed);
    for (attempts_ = 1;; ++attempts_) {
        const Data shuffled(seeds.Next());
        Solver solver(shuffled, isOneCardSet, /*isAutocomplete=*/false, /*allowBending=*/true,
                      seeds.Next());
        solver.SetRecycleLimit(recycleLimit);
        if (!solver.SolveAndBuild()) continue;
        // The deal as it will be handed out: the shuffle with the bent faces, as dealt.
        Build(std::make_unique<Data>(solver.DataOriginal().GetHolder()));
        solutionCommands_ = solver.CommandStream();
        return;
    }
}

void Solitaire::SetTableReader(const ITableReader* reader) {
    // The logic is given a reference, so null is replaced here by the engine's own reader.
    logic_->SetReader(reader ? *reader : *ownReader_);
}

bool Solitaire::IsIdInThronOrThronBase(int id) {
    const IdResult r = data_->IdAnalizator(id);
    return r.isInThron || r.isInThronBase;
}

bool Solitaire::IsIdInCommunityOrCommunityBase(int id) {
    const IdResult r = data_->IdAnalizator(id);
    return r.isInCommunity || r.isInCommunityBase;
}

void Solitaire::SetThronCardMove(int id, bool isMoved) {
    // An id that resolves to no card changes nothing; the getter below answers false for it.
    if (Card* card = data_->IdAnalizator(id).card) card->isMovedToThron = isMoved;
}

bool Solitaire::GetThronCardMove(int id) {
    const Card* card = data_->IdAnalizator(id).card;
    return card && card->isMovedToThron;
}

void Solitaire::SetCommunityCardMove(int id, bool isMoved) {
    if (Card* card = data_->IdAnalizator(id).card) card->isMovedToCommunity = isMoved;
}

bool Solitaire::GetCommunityCardMove(int id) {
    const Card* card = data_->IdAnalizator(id).card;
    return card && card->isMovedToCommunity;
}

std::vector<ContractCommand> Solitaire::GetCurrentSolution(bool isOneCardSet) const {
    SolveBudget budget;
    budget.maxStates = CURRENT_SOLUTION_STATES;
    return SearchSolver::Solve(*data_, isOneCardSet, budget).solution;
}

std::vector<IDebugCardInfo> Solitaire::GetAllCards() const {
    std::vector<IDebugCardInfo> cards;
    const auto& holder = data_->GetHolder();
    for (int h = 0; h < Data::CONTAINER_COUNT; ++h) {
        const auto& list = holder[h].element;
        int runStart = 0;
        for (int e = 0; e < static_cast<int>(list.size()); ++e) {
            const Card& card = list[e];
            IDebugCardInfo info;
            info.id = card.id;
            info.isOpen = card.isOpened;
            // The casts carry the numeric value across, so the card's and the debug enums must
            // number ranks and suits alike.
            info.rank = static_cast<IDebugCardInfo::Rank>(card.rank);
            info.suit = static_cast<IDebugCardInfo::Suit>(card.suit);
            if (h == Data::DECK_INDEX) {
                // Stock and waste share the list; each card is counted within its own run.
                if (e > 0 && list[e - 1].isOpened != card.isOpened) runStart = e;
                info.zone = IDebugCardInfo::Zone::Deck;
                info.zoneIndex = card.isOpened ? 1 : 0;
                // With three closed cards followed by two open ones, runStart moves from 0 to 3 at
                // the fourth card, giving indexes 0, 1, 2, 0, 1.
                info.cardIndexInStack = e - runStart;
            } else if (h <= Data::THRON_MAX_INDEX) {
                info.zone = IDebugCardInfo::Zone::Foundation;
                // Subtracting the zone's first container index makes piles count from 0 within
                // their zone.
                info.zoneIndex = h - Data::THRON_MIN_INDEX;
                info.cardIndexInStack = e;
            } else {
                info.zone = IDebugCardInfo::Zone::Tableu;
                info.zoneIndex = h - Data::COMMUNITY_MIN_INDEX;
                info.cardIndexInStack = e;
            }
            cards.push_back(info);
        }
    }
    return cards;
}

}  // namespace SolitaireEngine
