#include "engine/SolutionShortener.h"

#include <optional>

#include "engine/Data.h"
#include "engine/Solitaire.h"
#include "engine/SolutionVerifier.h"
#include "engine/Solver.h"

namespace SolitaireEngine {

namespace {
using State = ContractCommand::State;

struct TableMove {
    int idFrom;
    int idTo;
};

bool WithinLimit(int recycles, int limit) {
    return limit == Solver::UNLIMITED_RECYCLES || recycles <= limit;
}

// The commands that play `moves` in order from the dealt layout, with the turns of uncovered
// cards and the fewest draws that bring each waste card up; nullopt when a waste card cannot
// be reached within the limit. Legality of the moves themselves is left to the verifier.
std::optional<std::vector<ContractCommand>> Rebuild(const std::vector<Card>& deck,
                                                    const std::vector<TableMove>& moves,
                                                    bool isOneCardSet, int recycleLimit) {
    Solitaire game(deck, {});
    std::vector<ContractCommand> out;
    int recycles = 0;
    for (const TableMove& move : moves) {
        auto at = game.GetData().Locate(move.idFrom);
        if (!at) return std::nullopt;
        if (at->conteinerIndex == Data::DECK_INDEX) {
            // At most a few turns of the whole stock; a card that never shows is not reachable.
            for (int guard = 0;; ++guard) {
                const auto& list = game.GetData().GetHolder()[Data::DECK_INDEX].element;
                if (list.back().isOpened && list.back().id == move.idFrom) break;
                if (guard > 4 * 52) return std::nullopt;
                int closed = 0;
                for (const Card& c : list)
                    closed += c.isOpened ? 0 : 1;
                if (closed == 0) {
                    if (!WithinLimit(recycles + 1, recycleLimit)) return std::nullopt;
                    game.ReverseDeck(false);
                    out.emplace_back(State::ReverseDeck);
                    ++recycles;
                    continue;
                }
                const int k = Logic::DrawCount(isOneCardSet, closed);
                for (int i = 0; i < k; ++i)
                    game.ShiftDeck();
                out.emplace_back(ContractCommand::DrawState(k));
            }
        } else if (at->conteinerIndex >= Data::COMMUNITY_MIN_INDEX && at->elementIndex > 0) {
            const Card& below =
                game.GetData().GetHolder()[at->conteinerIndex].element[at->elementIndex - 1];
            if (!below.isOpened) {
                const int id = below.id;
                game.TurnCard(id);
                out.emplace_back(State::TurnCard, id);
            }
        }
        game.Move(move.idFrom, move.idTo);
        out.emplace_back(State::Move, move.idFrom, move.idTo);
    }
    return out;
}

int Length(const std::vector<ContractCommand>& commands) {
    int n = 0;
    for (const auto& c : commands)
        n += c.action == State::Nothing || c.action == State::ReverseDeck ? 0 : 1;
    return n;
}

bool Wins(const std::vector<Card>& deck, const std::vector<ContractCommand>& commands,
          bool isOneCardSet, int recycleLimit) {
    const SolutionReport report = VerifySolution(deck, commands, isOneCardSet);
    return report.ok && WithinLimit(report.recycles, recycleLimit);
}

}  // namespace

std::vector<ContractCommand> ShortenSolution(const std::vector<Card>& deck,
                                             const std::vector<ContractCommand>& solution,
                                             bool isOneCardSet, int recycleLimit) {
    if (!Wins(deck, solution, isOneCardSet, recycleLimit)) return solution;
    std::vector<ContractCommand> best = solution;
    int bestLength = Length(best);
    std::vector<TableMove> moves;
    for (const auto& c : solution)
        if (c.action == State::Move) moves.push_back({c.idFrom, c.idTo});

    auto tryMoves = [&](const std::vector<TableMove>& candidate) {
        auto commands = Rebuild(deck, candidate, isOneCardSet, recycleLimit);
        if (!commands) return false;
        const int length = Length(*commands);
        if (length >= bestLength && !(length == bestLength && commands->size() < best.size()))
            return false;
        if (!Wins(deck, *commands, isOneCardSet, recycleLimit)) return false;
        best = std::move(*commands);
        bestLength = length;
        return true;
    };
    tryMoves(moves);

    // Dropping a move changes only what follows it, so one sweep from the back finds most of
    // what can go; a second sweep picks up what the first made needless.
    for (int sweep = 0; sweep < 2; ++sweep) {
        bool changed = false;
        for (int i = static_cast<int>(moves.size()) - 1; i >= 0; --i) {
            if (i >= static_cast<int>(moves.size())) continue;
            std::vector<TableMove> candidate = moves;
            candidate.erase(candidate.begin() + i);
            if (tryMoves(candidate)) {
                moves = std::move(candidate);
                changed = true;
                continue;
            }
            // A card moved on and on: drop this move together with the card's next one.
            for (int j = i + 1; j < static_cast<int>(moves.size()); ++j) {
                if (moves[static_cast<std::size_t>(j)].idFrom !=
                    moves[static_cast<std::size_t>(i)].idFrom)
                    continue;
                candidate = moves;
                candidate.erase(candidate.begin() + j);
                candidate.erase(candidate.begin() + i);
                if (tryMoves(candidate)) {
                    moves = std::move(candidate);
                    changed = true;
                }
                break;
            }
        }
        if (!changed) break;
    }
    return best;
}

}  // namespace SolitaireEngine
