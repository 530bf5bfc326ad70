/*
 * Plays a greedy attempt at a deal and records each step as a ContractCommand. SolveAndBuild first
 * lets TableStep choose and apply the best table move; when there is none, StockStep draws,
 * recycling first if the stock is empty. When the stock brings nothing more, Bend may swap two
 * faces to get play going again. Play runs on data_, while dataOriginal_ keeps the starting layout
 * and takes only the swaps. Record marks the ids that commands name, and Bend leaves those cards
 * alone. Nothing resets the commands and counters, so one Solver serves one attempt.
 */
#include "engine/Solver.h"

#include <algorithm>

#include "engine/Logic.h"

namespace SolitaireEngine {

namespace {
using State = ContractCommand::State;

constexpr int kDeck = Data::DECK_INDEX;
constexpr int kFirstColumn = Data::COMMUNITY_MIN_INDEX;
constexpr int kLastColumn = Data::COMMUNITY_MAX_INDEX;

// Move classes, best first. Within the uncovering class the column with more hidden cards wins.
constexpr int kSafeThron = 1000;
// The number of hidden cards is added to this: a run on six of them scores 806 and a run on two
// scores 802, both below a safe foundation move.
constexpr int kUncover = 800;
// A foundation move that uncovers a hidden card gets 50 more, and 650 still ranks below kUncover.
constexpr int kThron = 600;
constexpr int kFreeForThron = 500;
constexpr int kWaste = 400;
constexpr int kEmptyForKing = 300;

bool IsRed(const Card& c) {
    return c.suit <= Card::RED_SUIT_RANGE;
}
bool FitsColumnTop(const Card& moving, const Card& top) {
    return top.isOpened && top.rank == moving.rank + 1 && IsRed(moving) != IsRed(top);
}
int PileOf(int suit) {
    return Data::PileIndex(Logic::ThronOfSuit(suit));
}
}  // namespace

Solver::Solver(const Data& table, bool isOneCardSet, bool isAutocomplete, bool allowBending,
               std::uint64_t seed)
    : data_(table.GetHolder()),
      dataOriginal_(table.GetHolder()),
      isOneCardSet_(isOneCardSet),
      isAutocomplete_(isAutocomplete),
      allowBending_(allowBending),
      utils_(seed),
      faceIds_(4 * 14, -1) {
    for (const Conteiner& pile : data_.GetHolder()) {
        const bool isThron = Logic::ThronSuit(pile.id) >= 0;
        for (const Card& card : pile.element) {
            // A card without a real suit and rank gets no entry; its index could fall outside the
            // table.
            if (card.suit >= 0 && card.suit < 4 && card.rank >= 1 && card.rank <= 13)
                faceIds_[card.suit * 14 + card.rank] = card.id;
            // A foundation's order is fixed by its cards, so they are never bent (ids outside
            // the tracked range are never bent either; see usable() in Bend).
            if (isThron && card.id >= 0 && card.id < static_cast<int>(named_.size()))
                named_.set(static_cast<std::size_t>(card.id));
        }
    }
}

// Both ends of a move are marked, because a later swap of either face would turn the recorded move
// into a different one. The -1 of an unused field is passed over.
void Solver::Record(ContractCommand command) {
    for (int id : {command.idFrom, command.idTo})
        if (id >= 0 && id < static_cast<int>(named_.size()))
            named_.set(static_cast<std::size_t>(id));
    commandStream_.push_back(command);
}

int Solver::ThronCount(int suit) const {
    return static_cast<int>(data_.GetHolder()[PileOf(suit)].element.size());
}

// Judges the win by what is empty: with no card left in the deck pile or the columns, the cards
// can only be on the foundations.
bool Solver::IsAllGameOkSolved() const {
    const auto& holder = data_.GetHolder();
    if (!holder[kDeck].element.empty()) return false;
    for (int i = kFirstColumn; i <= kLastColumn; ++i)
        if (!holder[i].element.empty()) return false;
    return true;
}

bool Solver::SolveAndBuild() {
    // Tested once per round, and a round can record two commands (a turn and a move, or a recycle
    // and a draw), so the stream can end at 321.
    while (static_cast<int>(commandStream_.size()) < MAX_COMMANDS) {
        if (IsAllGameOkSolved()) return true;
        if (TableStep()) {
            drawnSinceProgress_ = 0;
            continue;
        }
        const auto& deck = data_.GetHolder()[kDeck].element;
        const int deckSize = static_cast<int>(deck.size());
        if (deckSize == 0) return false;
        // Drawn cards go to the back of the list, so face-down cards stay in front and an open
        // front card means that none are left.
        const bool stockEmpty = deck.front().isOpened;
        if (stockEmpty && recycleLimit_ != UNLIMITED_RECYCLES && recycles_ >= recycleLimit_) {
            // No recycle left: the waste top is the one card play can still reach.
            if (!allowBending_ || !Bend(deckSize - 1)) return false;
            // The waste top has a new face now, so the table moves are tried again without a draw.
            continue;
        }
        // With 24 cards in stock and waste, one-card play bends after 24 fruitless cards and
        // three-card play after 48.
        if (drawnSinceProgress_ >= (isOneCardSet_ ? deckSize : 2 * deckSize)) {
            // A whole pass brought nothing (in three-card play the groups of three shift from
            // pass to pass, so it gets two).
            if (!allowBending_ || !Bend(NextShownDeckIndex())) return false;
            // The bent card is the one the next draw shows, and play gets a fresh count before it
            // may bend again.
            drawnSinceProgress_ = 0;
        }
        StockStep();
    }
    return false;
}

// ----- table moves -------------------------------------------------------------------------

void Solver::CollectMoves(std::vector<Candidate>& moves) const {
    const auto& holder = data_.GetHolder();
    const int thronTop[4] = {ThronCount(0), ThronCount(1), ThronCount(2), ThronCount(3)};
    // A foundation is built up from its Ace, so its size is the rank of its top card: with four
    // cards home, the 5 fits.
    auto fitsThron = [&](const Card& c) { return thronTop[c.suit] == c.rank - 1; };
    auto thronTarget = [&](const Card& c) {
        const auto& pile = holder[PileOf(c.suit)];
        return pile.element.empty() ? pile.id : pile.element.back().id;
    };
    // A card is safe to send home when no card of the other colour could still need it.
    auto isSafe = [&](const Card& c) {
        // Only an Ace could be laid on a 2, and an Ace can go straight home, so neither is worth
        // keeping on the table.
        if (c.rank <= 2) return true;
        const int a = IsRed(c) ? 2 : 0;
        // Suits 0 and 1 are red, 2 and 3 black. A red 6 is safe once both black foundations hold
        // at least five cards, because only a black 5 could need it as a place to lie.
        return thronTop[a] >= c.rank - 1 && thronTop[a + 1] >= c.rank - 1;
    };
    auto addThron = [&](const Card& c, int bonus) {
        moves.push_back({c.id, thronTarget(c), (isSafe(c) ? kSafeThron : kThron) + bonus});
    };

    const auto& deck = holder[kDeck].element;
    // The back of the pile is the waste top only when it is face up; a face-down one means nothing
    // has been drawn in this pass.
    const Card* waste = !deck.empty() && deck.back().isOpened ? &deck.back() : nullptr;
    if (waste && fitsThron(*waste)) addThron(*waste, 0);

    int emptyColumn = -1;
    for (int i = kFirstColumn; i <= kLastColumn; ++i)
        if (holder[i].element.empty()) {
            emptyColumn = i;
            break;
        }

    for (int i = kFirstColumn; i <= kLastColumn; ++i) {
        const auto& col = holder[i].element;
        if (col.empty()) continue;
        const Card& top = col.back();
        if (top.isOpened && fitsThron(top)) {
            const bool uncovers = col.size() > 1 && !col[col.size() - 2].isOpened;
            addThron(top, uncovers ? 50 : 0);
        }
    }
    // Autocomplete allows only foundation moves; when none is left, play goes on to the stock.
    if (isAutocomplete_) return;

    // A King ready for an empty column: on the waste, or heading a run on hidden cards.
    bool kingReady = waste && waste->IsKing();
    for (int i = kFirstColumn; i <= kLastColumn && !kingReady; ++i) {
        const auto& col = holder[i].element;
        for (std::size_t f = 1; f < col.size(); ++f)
            if (col[f].isOpened) {
                // Only the first face-up card of a column counts. A King that already lies at the
                // bottom of its column would gain nothing from an empty one.
                kingReady = !col[f - 1].isOpened && col[f].IsKing();
                break;
            }
    }

    for (int i = kFirstColumn; i <= kLastColumn; ++i) {
        const auto& col = holder[i].element;
        std::size_t f = 0;
        // Ends at the first face-up card, so f is also the number of hidden cards below it.
        while (f < col.size() && !col[f].isOpened)
            ++f;
        if (f == col.size()) continue;
        // Every face-up card of the column heads a movable run.
        for (std::size_t j = f; j < col.size(); ++j) {
            const Card& c = col[j];
            int priority;
            // Three kinds of run move are worth making: lifting all face-up cards off a hidden
            // one, splitting a run so that the card beneath can go home safely, and clearing a
            // column for a waiting King. Other legal moves are skipped, which keeps runs from
            // wandering between columns. With three hidden cards the first kind scores 803.
            if (j == f && f > 0) {
                priority = kUncover + static_cast<int>(f);
            } else if (j > f && fitsThron(col[j - 1]) && isSafe(col[j - 1])) {
                priority = kFreeForThron;
            } else if (j == 0 && !c.IsKing() && emptyColumn < 0 && kingReady) {
                priority = kEmptyForKing;
            } else {
                continue;
            }
            if (c.IsKing()) {
                // A King at the bottom of a column stays there, since moving it to another empty
                // column would only trade one gap for another.
                if (emptyColumn >= 0 && j > 0)
                    moves.push_back({c.id, holder[emptyColumn].id, priority});
                continue;
            }
            for (int k = kFirstColumn; k <= kLastColumn; ++k) {
                // Only Kings go to empty columns, and back() needs a card to return.
                if (k == i || holder[k].element.empty()) continue;
                const Card& t = holder[k].element.back();
                if (FitsColumnTop(c, t)) moves.push_back({c.id, t.id, priority});
            }
        }
    }

    if (waste) {
        if (waste->IsKing()) {
            if (emptyColumn >= 0) moves.push_back({waste->id, holder[emptyColumn].id, kWaste});
        } else {
            for (int k = kFirstColumn; k <= kLastColumn; ++k) {
                if (holder[k].element.empty()) continue;
                const Card& t = holder[k].element.back();
                if (FitsColumnTop(*waste, t)) moves.push_back({waste->id, t.id, kWaste});
            }
        }
    }
}

bool Solver::TableStep() {
    std::vector<Candidate> moves;
    CollectMoves(moves);
    // Never put back the card just moved onto what it came from.
    std::erase_if(moves, [&](const Candidate& m) {
        return m.idFrom == lastMovedCard_ && m.idTo == lastMovedFrom_;
    });
    if (moves.empty()) return false;
    int best = moves.front().priority;
    for (const auto& m : moves)
        best = std::max(best, m.priority);
    // Only the equals at the best priority stay, and the seeded generator picks among them, so
    // different seeds can lead to different plays of one deal.
    std::erase_if(moves, [&](const Candidate& m) { return m.priority != best; });
    Apply(utils_.RandomElement(moves));
    return true;
}

void Solver::Apply(const Candidate& move) {
    // Looked up before the table changes: elementIndex - 1 has to find the card below, and
    // parentId has to be what the card lay on before the move.
    const IdResult from = data_.IdAnalizator(move.idFrom);
    // The card left uncovered is turned first, as the player's command does it.
    if (from.isInCommunity && !from.isFirst) {
        const Card& below = data_.GetHolder()[from.conteinerIndex].element[from.elementIndex - 1];
        if (!below.isOpened) {
            const int id = below.id;
            data_.SetOpenCard(id, true);
            Record(ContractCommand(State::TurnCard, id, -1));
        }
    }
    lastMovedCard_ = move.idFrom;
    lastMovedFrom_ = from.parentId;
    data_.Move(move.idFrom, move.idTo);
    Record(ContractCommand(State::Move, move.idFrom, move.idTo));
}

// ----- the stock ---------------------------------------------------------------------------

void Solver::StockStep() {
    auto& deck = data_.MutableHolder()[kDeck].element;
    int closed = 0;
    for (const Card& card : deck)
        closed += card.isOpened ? 0 : 1;
    if (closed == 0) {
        // The draws of a full pass have rotated the whole list, so its front is again the card
        // that was drawn first. Closing the cards in place is the entire recycle.
        for (Card& card : deck)
            card.isOpened = false;
        Record(ContractCommand(State::ReverseDeck));
        ++recycles_;
        closed = static_cast<int>(deck.size());
    }
    // The player's draw: the front card goes to the back of the list and shows face up.
    const int k = Logic::DrawCount(isOneCardSet_, closed);
    for (int i = 0; i < k; ++i) {
        // Drawing one card from the closed list A, B, C leaves B, C, A with A face up at the back.
        // The card is copied first because erase removes the original.
        Card card = deck.front();
        card.isOpened = true;
        if (deck.size() > 1) {
            deck.erase(deck.begin());
            deck.push_back(card);
        } else {
            deck.front() = card;
        }
    }
    Record(ContractCommand(ContractCommand::DrawState(k)));
    // After a draw, a table card may go back to where it came from, as the waste offers something
    // new.
    lastMovedCard_ = -1;
    // Counts cards, not draws, so that SolveAndBuild can compare it with the size of the pile.
    drawnSinceProgress_ += k;
}

int Solver::NextShownDeckIndex() const {
    const auto& deck = data_.GetHolder()[kDeck].element;
    int closed = 0;
    for (const Card& card : deck)
        closed += card.isOpened ? 0 : 1;
    // An empty stock is recycled first; the list keeps its order, so the count starts afresh.
    if (closed == 0) closed = static_cast<int>(deck.size());
    // Has to count as StockStep does, or Bend would change a card that is not the next to show. A
    // draw of three leaves the third card on top, which is index 2 from the front.
    const int k = Logic::DrawCount(isOneCardSet_, closed);
    return k - 1;
}

bool Solver::Bend(int index) {
    // Each bend must lead to a move; a play that keeps needing them is not worth finishing.
    if (bends_ >= MAX_BENDS) return false;
    const auto& holder = data_.GetHolder();
    const auto& deck = holder[kDeck].element;
    if (index < 0 || index >= static_cast<int>(deck.size())) return false;
    const int shown = deck[static_cast<std::size_t>(index)].id;
    // A card that a command already names keeps its face, so there is nothing to bend here, and
    // SolveAndBuild gives up the attempt.
    if (shown < 0 || shown >= static_cast<int>(named_.size()) || named_.test(shown)) return false;

    auto usable = [&](int id) {
        return id >= 0 && id < static_cast<int>(named_.size()) && id != shown &&
               !named_.test(static_cast<std::size_t>(id));
    };
    std::vector<int> wanted;
    for (int suit = 0; suit < 4; ++suit) {
        const int rank = ThronCount(suit) + 1;
        // A full foundation gives rank 14, which lies past its suit's row, so the King test has to
        // come before FaceId.
        if (rank <= Card::KING && usable(FaceId(suit, rank))) wanted.push_back(FaceId(suit, rank));
    }
    // Column tops and empty columns are considered only when no foundation's next card can be
    // used.
    if (wanted.empty()) {
        bool emptyColumn = false;
        for (int i = kFirstColumn; i <= kLastColumn; ++i) {
            const auto& col = holder[i].element;
            if (col.empty()) {
                emptyColumn = true;
                continue;
            }
            const Card& top = col.back();
            // Nothing can be laid on an Ace, and a face-down top takes no card.
            if (!top.isOpened || top.rank <= 1) continue;
            // Walks the two suits of the other colour: a red 8 on top asks for the 7 of suits 2
            // and 3.
            for (int suit = IsRed(top) ? 2 : 0, end = suit + 2; suit < end; ++suit)
                if (usable(FaceId(suit, top.rank - 1)))
                    wanted.push_back(FaceId(suit, top.rank - 1));
        }
        if (emptyColumn)
            for (int suit = 0; suit < 4; ++suit)
                if (usable(FaceId(suit, Card::KING))) wanted.push_back(FaceId(suit, Card::KING));
    }
    if (wanted.empty()) return false;
    const int face = utils_.RandomElement(wanted);
    data_.ChangeTwoCards(shown, face);
    dataOriginal_.ChangeTwoCards(shown, face);
    ++bends_;
    return true;
}

}  // namespace SolitaireEngine
