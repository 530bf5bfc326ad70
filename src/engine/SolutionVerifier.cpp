/*
 * Replays a recorded solution on an engine game and tests each command against Klondike's rules
 * before it is played. Both entry points prepare a Solitaire, one by dealing a deck and one by
 * overwriting its table, and pass it to Replay. Replay asks Checker whether a command is legal and
 * only then lets PlayCommand carry it out. Checker reads the game's own Data, so its answers hold
 * for the table as the earlier commands left it. The first command that fails ends the replay and
 * is named in the report.
 */
#include "engine/SolutionVerifier.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "engine/Data.h"
#include "engine/Solitaire.h"

namespace SolitaireEngine {

namespace {
using State = ContractCommand::State;

bool IsRed(const Card& c) {
    return c.suit <= 1;
}

// Only reads the table and never changes it. The check functions return the reason for a refusal
// as text, which Replay puts into its report as it stands. It keeps a reference to the Data, so
// the game must outlive it.
class Checker {
public:
    explicit Checker(const Data& data) : data_(data) {}

    // Empty when card `from` may legally go onto `to`.
    std::string CheckMove(int from, int to) const {
        const auto& holder = data_.GetHolder();
        const auto f = data_.Locate(from);
        if (!f) return "card " + std::to_string(from) + " is not on the table";
        const auto& source = holder[f->conteinerIndex].element;
        const Card& card = source[f->elementIndex];
        // Indexes start at zero: in a pile of five cards the top has index 4, and 4 + 1 equals the
        // size.
        const bool isTopOfSource = f->elementIndex + 1 == static_cast<int>(source.size());
        if (!card.isOpened) return "card " + std::to_string(from) + " is face down";
        // The waste and the foundations give up only their top card. A column card is not held to
        // this, because the face-up cards lying on it travel with it as a run.
        if (f->conteinerIndex == Data::DECK_INDEX && !isTopOfSource)
            return "card " + std::to_string(from) + " is not the waste top";
        if (f->conteinerIndex <= Data::THRON_MAX_INDEX && !isTopOfSource)
            return "card " + std::to_string(from) + " is not the top of its foundation";

        // A target is either a pile id or a card id. A pile id is accepted only while that pile is
        // empty; otherwise the command has to name the card on top of it.
        if (PileId::IsColumn(to)) {
            if (!holder[Data::PileIndex(to)].element.empty()) return "column is not empty";
            if (!card.IsKing()) return "only a King goes to an empty column";
            return {};
        }
        if (const int suit = Logic::ThronSuit(to); suit >= 0) {
            if (!holder[Data::PileIndex(to)].element.empty()) return "foundation is not empty";
            if (!card.IsAce() || card.suit != suit) return "only its Ace starts a foundation";
            return {};
        }
        const auto t = data_.Locate(to);
        if (!t) return "target " + std::to_string(to) + " is not a pile or a card on the table";
        const auto& target = holder[t->conteinerIndex].element;
        const Card& onto = target[t->elementIndex];
        if (t->elementIndex + 1 != static_cast<int>(target.size()))
            return "target " + std::to_string(to) + " is covered";
        if (t->conteinerIndex >= Data::COMMUNITY_MIN_INDEX) {
            if (!onto.isOpened) return "target is face down";
            // A red 6 goes onto a black 7: the rank is 6 + 1 and the colours differ.
            if (onto.rank != card.rank + 1 || IsRed(onto) == IsRed(card))
                return "card does not fit the column";
            return {};
        }
        if (t->conteinerIndex >= Data::THRON_MIN_INDEX) {
            // A covered column card passes the source checks above, so a run headed for a
            // foundation has to be refused here.
            if (!isTopOfSource) return "only a single card goes to a foundation";
            if (onto.suit != card.suit || card.rank != onto.rank + 1)
                return "card does not follow on the foundation";
            return {};
        }
        return "cards cannot be put on the waste";
    }

    // Empty when `id` may be turned up now: a face-down column card that is the column's top or
    // that the next move uncovers.
    std::string CheckTurn(int id, const ContractCommand* next) const {
        const auto p = data_.Locate(id);
        if (!p || p->conteinerIndex < Data::COMMUNITY_MIN_INDEX)
            return "card " + std::to_string(id) + " is not in a column";
        const auto& column = data_.GetHolder()[p->conteinerIndex].element;
        if (column[p->elementIndex].isOpened) return "card is already face up";
        // Nothing lies on the card, so it can be turned without looking at the next command.
        if (p->elementIndex + 1 == static_cast<int>(column.size())) return {};
        // The next move has to lift the card directly above this one. Were it to lift a card
        // further up, this card would still be covered after the move.
        if (next && next->action == State::Move && column[p->elementIndex + 1].id == next->idFrom)
            return {};
        return "card is covered and the next command does not uncover it";
    }

    // Stock and waste share one pile and differ only in isOpened, so the face-down cards are what
    // is left to draw.
    int ClosedInDeck() const {
        const auto& deck = data_.GetHolder()[Data::DECK_INDEX].element;
        return static_cast<int>(
            std::count_if(deck.begin(), deck.end(), [](const Card& c) { return !c.isOpened; }));
    }

    // Replay asks this after each command it has played, so no command may leave a face-down card
    // on top of a column. An empty column passes.
    bool ColumnTopsOpen() const {
        for (int i = Data::COMMUNITY_MIN_INDEX; i <= Data::COMMUNITY_MAX_INDEX; ++i) {
            const auto& column = data_.GetHolder()[i].element;
            if (!column.empty() && !column.back().isOpened) return false;
        }
        return true;
    }

    // What a card lies on, for the undone-move check.
    int ParentOf(int id) const {
        const auto p = data_.Locate(id);
        if (!p) return -1;
        const auto& pile = data_.GetHolder()[p->conteinerIndex];
        return p->elementIndex == 0 ? pile.id : pile.element[p->elementIndex - 1].id;
    }

private:
    const Data& data_;
};
}  // namespace

void PlayCommand(Solitaire& game, const ContractCommand& command) {
    switch (command.action) {
        case State::Move:
            game.Move(command.idFrom, command.idTo);
            break;
        case State::TurnCard:
            game.TurnCard(command.idFrom);
            break;
        case State::ShiftDeckOnece:
        case State::ShiftDeckTwice:
        case State::ShiftDeckThird:
            for (int k = 0; k < ContractCommand::DrawnCards(command.action); ++k)
                game.ShiftDeck();
            break;
        case State::ReverseDeck:
            game.ReverseDeck(false);
            break;
        default:
            break;
    }
}

namespace {
SolutionReport Replay(std::optional<Solitaire>& game, const std::vector<ContractCommand>& solution,
                      bool isOneCardSet);
}

SolutionReport VerifySolution(std::vector<Card> deck, const std::vector<ContractCommand>& solution,
                              bool isOneCardSet) {
    // The optional lets the game be built inside the try block and still be alive for Replay after
    // it.
    std::optional<Solitaire> game;
    try {
        game.emplace(std::move(deck), solution);
    } catch (const std::invalid_argument& e) {
        SolutionReport report;
        report.error = std::string("the deal cannot be laid out: ") + e.what();
        return report;
    }
    return Replay(game, solution, isOneCardSet);
}

SolutionReport VerifySolutionFrom(const Data::Holder& table,
                                  const std::vector<ContractCommand>& solution, bool isOneCardSet) {
    std::vector<Card> cards;
    for (const auto& pile : table)
        cards.insert(cards.end(), pile.element.begin(), pile.element.end());
    // Filler cards bring the list up to a full deal for the constructor: a table with 50 cards
    // gets two. They do not stay in play, because the whole table is replaced before the replay
    // begins.
    while (cards.size() < Data::DEALT_CARDS_COUNT)
        cards.emplace_back(0, 0, -1);
    std::optional<Solitaire> game;
    game.emplace(std::move(cards), solution);
    game->MutableTable() = table;
    return Replay(game, solution, isOneCardSet);
}

namespace {
SolutionReport Replay(std::optional<Solitaire>& game, const std::vector<ContractCommand>& solution,
                      bool isOneCardSet) {
    SolutionReport report;
    const Checker check(game->GetData());
    // The last move is remembered as the card and what it lay on before; -1 means there is nothing
    // to compare with.
    int lastMoved = -1;
    int lastMovedFrom = -1;
    int lastTurned = -1;

    for (std::size_t i = 0; i < solution.size(); ++i) {
        const ContractCommand& command = solution[i];
        // The command that follows, passing over empty ones, which play as nothing.
        const ContractCommand* next = nullptr;
        for (std::size_t j = i + 1; j < solution.size() && !next; ++j)
            if (solution[j].action != State::Nothing) next = &solution[j];
        if (command.action == State::Nothing) continue;
        std::string error;
        // Only the command just before a move counts as the turn that went with it.
        const int turnedBefore = lastTurned;
        // Cleared for each command, so a turn is seen by the command right after it, through
        // turnedBefore, and by no later one.
        lastTurned = -1;
        switch (command.action) {
            case State::Nothing:
                continue;
            case State::Move: {
                error = check.CheckMove(command.idFrom, command.idTo);
                // If card 12 was moved from card 30 onto card 45, a following move of 12 onto 30
                // is refused. A turn in between does not clear lastMoved, but a draw or a recycle
                // does.
                if (error.empty() && command.idFrom == lastMoved && command.idTo == lastMovedFrom)
                    error = "it takes back the move just made";
                // This break leaves only the switch; the error is reported below it, before the
                // table has been touched.
                if (!error.empty()) break;
                // Must be read before the move is played, since afterwards the card already lies
                // on its new parent.
                lastMovedFrom = check.ParentOf(command.idFrom);
                // A card that came off a face-down card (turned just before the move) may go
                // back onto it: the table has changed, the move is not taken back.
                if (turnedBefore == lastMovedFrom) lastMovedFrom = -1;
                lastMoved = command.idFrom;
                PlayCommand(*game, command);
                ++report.length;
                break;
            }
            case State::TurnCard:
                error = check.CheckTurn(command.idFrom, next);
                if (!error.empty()) break;
                PlayCommand(*game, command);
                lastTurned = command.idFrom;
                // A card turned after the move that uncovered it changes the table too.
                if (lastMovedFrom == command.idFrom) lastMovedFrom = -1;
                ++report.length;
                break;
            case State::ShiftDeckOnece:
            case State::ShiftDeckTwice:
            case State::ShiftDeckThird: {
                // With five cards in the stock, three-card play accepts only a draw of three,
                // while one-card play accepts one, two or three.
                const int k = ContractCommand::DrawnCards(command.action);
                const int closed = check.ClosedInDeck();
                if (closed == 0) {
                    error = "draw from an empty stock";
                } else if (isOneCardSet ? k > closed : k != Logic::DrawCount(false, closed)) {
                    // One-card play takes a longer draw as that many single draws, which the
                    // stock must hold; three-card play always takes three while it can.
                    error = "draw of " + std::to_string(k) + " from a stock of " +
                            std::to_string(closed);
                } else {
                    for (int d = 0; d < k; ++d)
                        game->ShiftDeck();
                    ++report.length;
                    lastMoved = -1;
                }
                break;
            }
            case State::ReverseDeck:
                // A recycle needs a pile that has cards and has them all face up, so the empty
                // pile gets its own test below.
                if (check.ClosedInDeck() != 0) {
                    error = "recycle while the stock still holds cards";
                } else if (game->GetData().GetHolder()[Data::DECK_INDEX].element.empty()) {
                    error = "recycle of an empty waste";
                } else {
                    PlayCommand(*game, command);
                    ++report.recycles;
                    lastMoved = -1;
                }
                break;
            default:
                error = "unknown action " + std::to_string(static_cast<int>(command.action));
        }
        // Skipped when the command was already refused, so the first reason is the one reported.
        if (error.empty() && !check.ColumnTopsOpen()) error = "a column top is left face down";
        if (!error.empty()) {
            report.error =
                "command " + std::to_string(i + 1) + " (" + command.ToString() + "): " + error;
            return report;
        }
    }
    // Legal commands alone are not enough: an empty or cut-off solution gets here without an error
    // and fails on this test.
    if (!game->IsComplete()) {
        report.error = "the solution ends before every card is on its foundation";
        return report;
    }
    report.ok = true;
    return report;
}

}  // namespace

}  // namespace SolitaireEngine
