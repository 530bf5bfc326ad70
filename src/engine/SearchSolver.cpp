#include "engine/SearchSolver.h"

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>

#include "engine/Logic.h"
#include "engine/SearchCards.h"

namespace SolitaireEngine {

namespace {

using State = ContractCommand::State;

using SearchCards::IsRedCard;
using SearchCards::kCards;
using SearchCards::kColumns;
using SearchCards::RankOf;
using SearchCards::SuitOf;

constexpr int kNoCard = 0xFF;

std::uint64_t Mix(std::uint64_t x) {
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ULL;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebULL;
    x ^= x >> 31;
    return x;
}

struct Column {
    std::uint8_t down = 0;  // cards[0..down) are face down
    std::uint8_t len = 0;
    std::array<std::uint8_t, kCards> cards{};
    int Top() const { return len ? cards[len - 1] : kNoCard; }
};

enum class Kind : std::uint8_t {
    WasteToThron,
    WasteToColumn,
    ColumnToThron,
    ColumnToColumn,
    ThronToColumn
};

struct Step {
    Kind kind;
    std::uint8_t src = 0;    // column, suit (from a foundation) or waste position q (1-based)
    std::uint8_t dst = 0;    // column
    std::uint8_t index = 0;  // first moved card of a column run
    bool recycle = false;
    bool safe = false;  // sent home as nothing can need it
    std::int16_t score = 0;
    // Filled when applied, for the undo.
    bool revealed = false;
    std::uint8_t card = 0;
    std::uint8_t prevP = 0;
    std::uint8_t runLength = 0;
};

// The searched position. The stock and waste are one sequence `deck` in drawing order: cards
// [0, p) have been drawn this pass (the waste, its top at p - 1), cards [p, n) are the stock.
// Taking a waste card keeps the order of the rest, and a recycle only sets p back to 0.
struct Position {
    std::array<Column, kColumns> columns;
    std::array<std::uint8_t, 4> thron{};  // foundation height by suit
    std::array<std::uint8_t, kCards> deck{};
    int n = 0;
    int p = 0;
    int recycles = 0;
    // Kept for the key as moves go: the cards still in the deck, each column's share of the
    // key and the columns whose share is out of date.
    std::uint64_t deckMask = 0;
    std::array<std::uint64_t, kColumns> shareA{}, shareB{};
    unsigned stale = (1u << kColumns) - 1;

    bool Won() const {
        if (n) return false;
        for (const Column& c : columns)
            if (c.len) return false;
        return true;
    }
    bool FitsThron(int c) const { return thron[SuitOf(c)] + 1 == RankOf(c); }
    bool FitsOn(int c, int onto) const {
        return onto != kNoCard && RankOf(onto) == RankOf(c) + 1 && IsRedCard(onto) != IsRedCard(c);
    }
    // The card fits its foundation and nothing can still need it in play.
    bool SafeHome(int c) const { return FitsThron(c) && NoneNeeds(c); }
    // No card can still want to lie on this one: those it could hold are home, or can go home
    // without it.
    bool NoneNeeds(int c) const {
        const int rank = RankOf(c);
        if (rank <= 2) return true;
        const int suit = SuitOf(c);
        const int other = suit ^ 1;  // the other suit of the colour
        const int opp1 = IsRedCard(c) ? 2 : 0;
        return thron[opp1] + 1 >= rank && thron[opp1 + 1] + 1 >= rank && thron[other] + 2 >= rank;
    }
};

// Open addressing over 128-bit keys; the value is how far the stock had gone at the best
// visit (see Search::Spent), lower being better.
class Seen {
public:
    Seen() { Resize(1 << 16); }

    // True when the position needs searching: never seen, or seen only further on.
    bool Visit(std::uint64_t a, std::uint64_t b, std::uint16_t recycles) {
        // The value shares a word with the key's second half, so a probe reads one slot; the
        // key keeps 112 bits.
        b &= ~std::uint64_t{0xFFFF};
        if (a == 0 && b == 0) b = 0x10000;
        if ((count_ + 1) * 2 > slots_.size()) Resize(slots_.size() * 2);
        std::size_t i = a & mask_;
        while (true) {
            Slot& slot = slots_[i];
            if (slot.a == 0 && slot.b == 0) {
                slot = {a, b | recycles};
                ++count_;
                return true;
            }
            if (slot.a == a && (slot.b & ~std::uint64_t{0xFFFF}) == b) {
                if ((slot.b & 0xFFFF) <= recycles) return false;
                slot.b = b | recycles;
                return true;
            }
            i = (i + 1) & mask_;
        }
    }

private:
    struct Slot {
        std::uint64_t a = 0, b = 0;  // b: the key's second half above, the value in its low 16 bits
    };
    void Resize(std::size_t size) {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(size, Slot{});
        mask_ = size - 1;
        count_ = 0;
        for (const Slot& slot : old) {
            if (slot.a == 0 && slot.b == 0) continue;
            std::size_t i = slot.a & mask_;
            while (slots_[i].a != 0 || slots_[i].b != 0)
                i = (i + 1) & mask_;
            slots_[i] = slot;
            ++count_;
        }
    }
    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
    std::size_t count_ = 0;
};

constexpr std::int64_t kFirstAttemptPositions = 5000;
constexpr std::int64_t kLastCappedAttempt = 40000;

class Search {
public:
    // `cap` bounds this attempt's positions (0: no bound); the budget's time runs from `start`.
    // An attempt with a nonzero `shuffle` tries moves of like worth in an order of its own.
    Search(bool oneCard, const SolveBudget& budget, const std::atomic<bool>* stop, std::int64_t cap,
           std::chrono::steady_clock::time_point start, std::uint64_t shuffle)
        : oneCard_(oneCard),
          budget_(budget),
          stop_(stop),
          cap_(cap),
          start_(start),
          shuffle_(shuffle) {
        limit_ = budget.recycleLimit < 0 ? 1 << 20 : budget.recycleLimit;
    }
    // How far the stock has gone, as an order between tables that differ in nothing else: a
    // table reached with less spent can reach the other by draws alone, so it wins whenever
    // the other does. Drawing one, fewer recycles or, with as many, fewer cards drawn is less;
    // drawing three, where draws jump by three, only the recycles count (the drawn cards are
    // part of the key). Without a limit, recycles tell tables apart no more.
    //
    // Drawing three, the counts a pass stops at from the start (3, 6, ... and the whole stock)
    // are reached from one another by draws, across a recycle for a lower one, so among them
    // the count orders tables as it does drawing one. Any other count (left by taking the
    // waste top) is part of the key, where only the recycles tell tables apart.
    std::uint16_t Spent() const {
        if (budget_.recycleLimit < 0) return 0;
        const int recycles = std::min(pos_.recycles, 255);
        return static_cast<std::uint16_t>(recycles * 64 + pos_.p);
    }
    bool Aligned() const {
        return budget_.shortcuts ? pos_.p % 3 == 0 || pos_.p == pos_.n : pos_.p == 0;
    }

    // False when the table is not a position of Klondike that can be searched.
    bool Load(const Data& table, std::vector<ContractCommand>& prefix);
    SolveResult Run(std::vector<ContractCommand> prefix);

private:
    void Apply(Step& s);
    void Undo(const Step& s);
    // What the move just made left to be used at once: see Search::Follow.
    struct Need {
        int card = kNoCard;    // the card the next move must put a card on
        bool mayMove = false;  // or move itself, home or onto another column
        bool home = false;     // or, instead of all that, send it home
    };
    // The move that led here, if any: moving its card straight back where it came from, with
    // nothing turned between, gives the table before it again, so it is never searched (and
    // the solution checker refuses it).
    struct Back {
        Kind kind = Kind::WasteToThron;  // the move that led here; waste moves have no way back
        int card = kNoCard;
        int from = -1;  // its column
    };
    Need Follow(const Step& s) const;
    void Generate(std::vector<Step>& out, const Need& need, const Back& back) const;
    void Hash(std::uint64_t& a, std::uint64_t& b);
    bool Deadlocked() const;
    bool OutOfBudget();
    // The commands of one step from the position before it, appended to `out`.
    void Emit(const Step& s, std::vector<ContractCommand>& out, int& length) const;
    int Draw(int p) const { return Logic::DrawCount(oneCard_, pos_.n - p); }

    bool oneCard_;
    SolveBudget budget_;
    const std::atomic<bool>* stop_;
    int limit_;
    Position pos_;
    std::array<int, kCards> idOf_{};
    Seen seen_;
    std::int64_t states_ = 0;
    std::int64_t cap_;
    std::chrono::steady_clock::time_point start_;
    std::uint64_t shuffle_;

public:
    // The attempt stopped at its own cap, not at the budget's end.
    bool capped = false;
};

bool Search::Load(const Data& table, std::vector<ContractCommand>& prefix) {
    const auto& holder = table.GetHolder();
    std::array<bool, kCards> present{};
    auto code = [&](const Card& card) -> int {
        if (card.suit < 0 || card.suit > 3 || card.rank < 1 || card.rank > 13) return -1;
        const int c = card.suit * 13 + card.rank - 1;
        if (present[c]) return -1;
        present[c] = true;
        idOf_[c] = card.id;
        return c;
    };
    // The Deck list holds the stock face down at its front and the waste face up behind it.
    const auto& deckList = holder[Data::DECK_INDEX].element;
    int stock = 0;
    while (stock < static_cast<int>(deckList.size()) && !deckList[stock].isOpened)
        ++stock;
    for (std::size_t i = stock; i < deckList.size(); ++i)
        if (!deckList[i].isOpened) return false;
    pos_.n = 0;
    for (std::size_t i = stock; i < deckList.size(); ++i) {
        const int c = code(deckList[i]);
        if (c < 0) return false;
        pos_.deck[pos_.n++] = static_cast<std::uint8_t>(c);
    }
    pos_.p = pos_.n;
    for (int i = 0; i < stock; ++i) {
        const int c = code(deckList[i]);
        if (c < 0) return false;
        pos_.deck[pos_.n++] = static_cast<std::uint8_t>(c);
    }
    pos_.deckMask = 0;
    for (int i = 0; i < pos_.n; ++i)
        pos_.deckMask |= 1ULL << pos_.deck[i];
    for (int f = Data::THRON_MIN_INDEX; f <= Data::THRON_MAX_INDEX; ++f) {
        const auto& pile = holder[f].element;
        for (std::size_t i = 0; i < pile.size(); ++i) {
            const int c = code(pile[i]);
            if (c < 0 || RankOf(c) != static_cast<int>(i) + 1 ||
                Logic::ThronOfSuit(SuitOf(c)) != holder[f].id)
                return false;
        }
        if (!pile.empty()) pos_.thron[pile.front().suit] = static_cast<std::uint8_t>(pile.size());
    }
    for (int k = 0; k < kColumns; ++k) {
        const auto& pile = holder[Data::COMMUNITY_MIN_INDEX + k].element;
        Column& column = pos_.columns[k];
        column.len = static_cast<std::uint8_t>(pile.size());
        column.down = 0;
        while (column.down < column.len && !pile[column.down].isOpened)
            ++column.down;
        for (std::size_t i = column.down; i < pile.size(); ++i)
            if (!pile[i].isOpened) return false;
        for (std::size_t i = 0; i < pile.size(); ++i) {
            const int c = code(pile[i]);
            if (c < 0) return false;
            column.cards[i] = static_cast<std::uint8_t>(c);
        }
        // A top left face down is turned first, as the player's next tap would.
        if (column.len && column.down == column.len) {
            --column.down;
            prefix.emplace_back(State::TurnCard, pile.back().id);
        }
    }
    return true;
}

// The columns a step changes, for the key (see Position::stale).
unsigned Touched(const Step& s) {
    switch (s.kind) {
        case Kind::WasteToThron:
            return 0;
        case Kind::ColumnToThron:
            return 1u << s.src;
        case Kind::ColumnToColumn:
            return 1u << s.src | 1u << s.dst;
        default:
            return 1u << s.dst;
    }
}

void Search::Apply(Step& s) {
    Position& q = pos_;
    q.stale |= Touched(s);
    auto leave = [&](Column& column, int from) {
        column.len = static_cast<std::uint8_t>(from);
        s.revealed = column.down > 0 && column.down == column.len;
        if (s.revealed) --column.down;
    };
    switch (s.kind) {
        case Kind::WasteToThron:
        case Kind::WasteToColumn: {
            const int at = s.src - 1;
            s.card = q.deck[at];
            q.deckMask &= ~(1ULL << s.card);
            std::copy(q.deck.begin() + at + 1, q.deck.begin() + q.n, q.deck.begin() + at);
            --q.n;
            s.prevP = static_cast<std::uint8_t>(q.p);
            q.p = at;
            if (s.recycle) ++q.recycles;
            if (s.kind == Kind::WasteToThron) {
                ++q.thron[SuitOf(s.card)];
            } else {
                Column& to = q.columns[s.dst];
                to.cards[to.len++] = s.card;
            }
            break;
        }
        case Kind::ColumnToThron: {
            Column& from = q.columns[s.src];
            s.card = static_cast<std::uint8_t>(from.Top());
            ++q.thron[SuitOf(s.card)];
            leave(from, from.len - 1);
            break;
        }
        case Kind::ColumnToColumn: {
            Column& from = q.columns[s.src];
            Column& to = q.columns[s.dst];
            s.card = from.cards[s.index];
            s.runLength = static_cast<std::uint8_t>(from.len - s.index);
            for (int i = s.index; i < from.len; ++i)
                to.cards[to.len++] = from.cards[i];
            leave(from, s.index);
            break;
        }
        case Kind::ThronToColumn: {
            Column& to = q.columns[s.dst];
            s.card = static_cast<std::uint8_t>(s.src * 13 + q.thron[s.src] - 1);
            to.cards[to.len++] = s.card;
            --q.thron[s.src];
            break;
        }
    }
}

void Search::Undo(const Step& s) {
    Position& q = pos_;
    q.stale |= Touched(s);
    switch (s.kind) {
        case Kind::WasteToThron:
        case Kind::WasteToColumn: {
            if (s.kind == Kind::WasteToThron)
                --q.thron[SuitOf(s.card)];
            else
                --q.columns[s.dst].len;
            const int at = s.src - 1;
            std::copy_backward(q.deck.begin() + at, q.deck.begin() + q.n, q.deck.begin() + q.n + 1);
            q.deck[at] = s.card;
            q.deckMask |= 1ULL << s.card;
            ++q.n;
            q.p = s.prevP;
            if (s.recycle) --q.recycles;
            break;
        }
        case Kind::ColumnToThron: {
            Column& from = q.columns[s.src];
            if (s.revealed) ++from.down;
            from.cards[from.len++] = s.card;
            --q.thron[SuitOf(s.card)];
            break;
        }
        case Kind::ColumnToColumn: {
            Column& from = q.columns[s.src];
            Column& to = q.columns[s.dst];
            if (s.revealed) ++from.down;
            to.len = static_cast<std::uint8_t>(to.len - s.runLength);
            for (int i = 0; i < s.runLength; ++i)
                from.cards[from.len++] = to.cards[to.len + i];
            break;
        }
        case Kind::ThronToColumn:
            --q.columns[s.dst].len;
            ++q.thron[s.src];
            break;
    }
}

void Search::Hash(std::uint64_t& a, std::uint64_t& b) {
    // Columns are summed, so their order does not count; a column still holding face-down
    // cards is told apart by where it stands, since its hidden cards are its own.
    for (unsigned stale = pos_.stale; stale; stale &= stale - 1) {
        const int k = std::countr_zero(stale);
        const Column& column = pos_.columns[k];
        if (!column.len) {
            pos_.shareA[k] = pos_.shareB[k] = 0;
            continue;
        }
        std::uint64_t h = column.down ? (k + 1) * 0x100 + column.down : 0;
        std::uint64_t g = h ^ 0x5bd1e9955bd1e995ULL;
        for (int i = column.down; i < column.len; ++i) {
            h = (h ^ column.cards[i]) * 0x100000001b3ULL;
            g = (g + column.cards[i] + 1) * 0xc6a4a7935bd1e995ULL;
        }
        pos_.shareA[k] = Mix(h + 0x9e3779b97f4a7c15ULL);
        pos_.shareB[k] = Mix(g ^ 0xd6e8feb86659fd93ULL);
    }
    pos_.stale = 0;
    std::uint64_t sumA = 0;
    std::uint64_t sumB = 0;
    for (int k = 0; k < kColumns; ++k) {
        sumA += pos_.shareA[k];
        sumB += pos_.shareB[k];
    }
    // The stock keeps its order, so which cards are left and how many are drawn says it all.
    // How many are drawn is kept apart as the value (Spent) wherever draws alone lead from
    // one count to the other: always drawing one, and drawing three between the counts a
    // fresh pass stops at (see Aligned).
    const std::uint64_t mask = pos_.deckMask;
    const std::uint64_t drawn = oneCard_ || Aligned() ? 63 : pos_.p;
    a = sumA ^ Mix(mask * 64 + drawn);
    b = sumB + Mix((mask * 64 + drawn) ^ 0xa0761d6478bd642fULL);
}

// A set of column cards none of which can move before another of the set has moved: the
// first of them to move would need one that had moved before it. Such a set never goes home,
// so the table is lost. The face-up cards under a card of the set are in the set too, since
// the card would move with any of them; a face-down card under one cannot move at all.
//
// Until a card of the set moves, some cards can never be a column top to take another:
// those lying under a card of the set, and those out of the columns (stock, waste or
// foundations) whose holders, the two of the next rank in the other colour, are all such cards
// (a King: while every column holds a card of the set, so none empties). A card of the set
// needs, to go home, that no lower card of its suit be in the set; to go onto a holder, a
// holder that is not such a card; a King, for an empty column, some other column without a
// card of the set. The largest set and list that keep to this are found by starting from
// every card and taking out what breaks it, until nothing does: a face-up card that can move
// leaves the set with all that lies on it, a face-down one on its own.
bool Search::Deadlocked() const {
    if (!budget_.shortcuts) return false;
    const Position& q = pos_;
    std::array<std::int8_t, kCards> columnOf;
    columnOf.fill(-1);
    std::array<std::uint8_t, kCards> depth{};
    std::array<std::uint64_t, kColumns> held{};  // the set's cards in each column, by depth
    for (int k = 0; k < kColumns; ++k) {
        const Column& column = q.columns[k];
        for (int i = 0; i < column.len; ++i) {
            columnOf[column.cards[i]] = static_cast<std::int8_t>(k);
            depth[column.cards[i]] = static_cast<std::uint8_t>(i);
        }
        held[k] = column.len ? (~0ULL >> (64 - column.len)) : 0;
    }
    std::array<bool, kCards> neverTop;
    neverTop.fill(true);
    auto holdersNeverTop = [&](int c) {
        const int rank = RankOf(c);
        const int opp = IsRedCard(c) ? 2 : 0;
        return neverTop[opp * 13 + rank] && neverTop[(opp + 1) * 13 + rank];
    };
    for (bool changed = true; changed;) {
        changed = false;
        std::array<int, 4> lowest{14, 14, 14, 14};
        int holding = 0;
        for (int k = 0; k < kColumns; ++k) {
            holding += held[k] != 0;
            for (int i = 0; i < q.columns[k].len; ++i) {
                if (!(held[k] >> i & 1)) continue;
                const int c = q.columns[k].cards[i];
                lowest[SuitOf(c)] = std::min(lowest[SuitOf(c)], RankOf(c));
            }
        }
        for (int c = 0; c < kCards; ++c) {
            if (!neverTop[c]) continue;
            bool top;
            if (columnOf[c] >= 0)
                top = (held[columnOf[c]] >> (depth[c] + 1)) == 0;
            else
                top = RankOf(c) == 13 ? holding < kColumns : !holdersNeverTop(c);
            if (top) {
                neverTop[c] = false;
                changed = true;
            }
        }
        for (int k = 0; k < kColumns; ++k) {
            const Column& column = q.columns[k];
            for (int i = 0; i < column.len; ++i) {
                if (!(held[k] >> i & 1)) continue;
                // A face-down card is not even turned before all that lies on it has moved.
                if (i < column.down && (held[k] >> (i + 1)) != 0) continue;
                const int c = column.cards[i];
                const int rank = RankOf(c);
                const bool free = lowest[SuitOf(c)] >= rank ||
                                  (rank == 13 ? holding < kColumns : !holdersNeverTop(c));
                if (!free) continue;
                changed = true;
                if (i < column.down) {
                    held[k] &= ~(1ULL << i);
                } else {
                    held[k] &= (1ULL << i) - 1;
                    break;
                }
            }
        }
    }
    for (int k = 0; k < kColumns; ++k)
        if (held[k]) return true;
    return false;
}

// Some moves only ever help through what the very next move does with one card, and a line
// that makes one and uses the card later can make it just before that use instead, as
// nothing between could tell the difference: it is the same length and as legal. So such a
// move is searched only with its use, as one step, and the table between is never stored:
// - a run moved off a face-up card onto the other card of that rank and colour shows the
//   card it lay on, which is then used: it goes home, moves on, or takes a card;
// - drawing one with no limit on recycles, a waste card put on a column is put there to take
//   a card: the stock gives it at any time, with the rest in the same order; and one sent
//   home that nothing waits for is sent there for the next card of its suit to follow (a King
//   ends the suit, so it is free).
Search::Need Search::Follow(const Step& s) const {
    Need need;
    if (!budget_.shortcuts) return need;
    switch (s.kind) {
        case Kind::ColumnToColumn:
            if (!s.revealed && s.index > 0) {
                need.card = pos_.columns[s.src].Top();
                need.mayMove = true;
            }
            break;
        case Kind::WasteToColumn:
            if (oneCard_ && budget_.recycleLimit < 0) need.card = s.card;
            break;
        case Kind::WasteToThron:
            if (oneCard_ && budget_.recycleLimit < 0 && !s.safe && RankOf(s.card) < 13) {
                need.card = s.card + 1;
                need.home = true;
            }
            break;
        default:
            break;
    }
    return need;
}

void Search::Generate(std::vector<Step>& out, const Need& need, const Back& back) const {
    const Position& q = pos_;
    auto takesBack = [&](Kind kind, int c, int d) {
        if (c != back.card) return false;
        if (kind == Kind::ColumnToThron) return back.kind == Kind::ThronToColumn;
        return (back.kind == Kind::ColumnToColumn || back.kind == Kind::ColumnToThron) &&
               d == back.from;
    };
    const bool forced = need.card != kNoCard;
    // Whether a move to column `d` or of the card `c` off a column top uses the needed card.
    auto onto = [&](int d) { return !forced || (!need.home && q.columns[d].Top() == need.card); };
    auto moves = [&](int c) { return !forced || (need.mayMove && c == need.card); };
    auto goesHome = [&](int c) {
        return !forced || ((need.mayMove || need.home) && c == need.card);
    };
    // A card that nothing can need goes home before anything else is tried.
    for (int k = 0; forced ? false : k < kColumns; ++k) {
        const Column& column = q.columns[k];
        if (column.len && q.SafeHome(column.Top())) {
            Step s{Kind::ColumnToThron};
            s.src = static_cast<std::uint8_t>(k);
            s.safe = true;
            out.push_back(s);
            return;
        }
    }
    if (!forced && oneCard_ && q.p > 0 && q.SafeHome(q.deck[q.p - 1])) {
        Step s{Kind::WasteToThron};
        s.src = static_cast<std::uint8_t>(q.p);
        s.safe = true;
        out.push_back(s);
        return;
    }

    int firstEmpty = -1;
    for (int k = 0; k < kColumns; ++k)
        if (!q.columns[k].len) {
            firstEmpty = k;
            break;
        }

    // The columns each card may go to: a top it fits on, or for a King the first empty column.
    std::array<std::uint8_t, kCards> fits{};
    for (int k = 0; k < kColumns; ++k) {
        const int top = q.columns[k].Top();
        if (top == kNoCard || RankOf(top) == 1) continue;
        const int opp = IsRedCard(top) ? 2 : 0;
        fits[opp * 13 + RankOf(top) - 2] |= static_cast<std::uint8_t>(1 << k);
        fits[(opp + 1) * 13 + RankOf(top) - 2] |= static_cast<std::uint8_t>(1 << k);
    }
    if (firstEmpty >= 0)
        for (int suit = 0; suit < 4; ++suit)
            fits[suit * 13 + 12] |= static_cast<std::uint8_t>(1 << firstEmpty);

    auto placeCard = [&](int c, Step base, Kind toThron, Kind toColumn, int bonus) {
        if (goesHome(c) && q.FitsThron(c)) {
            Step s = base;
            s.kind = toThron;
            s.score = static_cast<std::int16_t>(600 + bonus);
            out.push_back(s);
        }
        for (unsigned to = fits[c]; to; to &= to - 1) {
            const int k = std::countr_zero(to);
            if (!onto(k)) continue;
            Step s = base;
            s.kind = toColumn;
            s.dst = static_cast<std::uint8_t>(k);
            s.score = static_cast<std::int16_t>(400 + bonus);
            out.push_back(s);
        }
    };

    // Column cards: the top home, any face-up card with what lies on it onto another column.
    for (int k = 0; k < kColumns; ++k) {
        const Column& column = q.columns[k];
        if (!column.len) continue;
        const int top = column.Top();
        const bool revealsByTop = column.len - 1 == column.down && column.down > 0;
        if (q.FitsThron(top) && goesHome(top) && !takesBack(Kind::ColumnToThron, top, -1)) {
            Step s{Kind::ColumnToThron};
            s.src = static_cast<std::uint8_t>(k);
            s.score = static_cast<std::int16_t>(revealsByTop ? 900 + column.down : 700);
            out.push_back(s);
        }
        for (int i = column.down; i < column.len; ++i) {
            const int c = column.cards[i];
            const bool reveals = i == column.down && column.down > 0;
            const bool empties = i == 0;
            for (unsigned to = fits[c]; to; to &= to - 1) {
                const int d = std::countr_zero(to);
                if (d == k) continue;
                // A King alone in its column gains nothing by moving to another.
                if (empties && !q.columns[d].len) continue;
                if (!onto(d) && !(moves(c) && i + 1 == column.len)) continue;
                if (takesBack(Kind::ColumnToColumn, c, d)) continue;
                Step s{Kind::ColumnToColumn};
                s.src = static_cast<std::uint8_t>(k);
                s.dst = static_cast<std::uint8_t>(d);
                s.index = static_cast<std::uint8_t>(i);
                s.score = static_cast<std::int16_t>(reveals   ? 800 + column.down * 10
                                                    : empties ? 300
                                                              : 100);
                out.push_back(s);
            }
        }
    }

    // Waste cards the stock can bring up: without a recycle, then across one where allowed.
    const int n = q.n;
    if (n) {
        std::array<bool, kCards + 1> reachable{};
        auto offer = [&](int at, bool recycle, int draws) {
            Step base{Kind::WasteToThron};
            base.src = static_cast<std::uint8_t>(at);
            base.recycle = recycle;
            placeCard(q.deck[at - 1], base, Kind::WasteToThron, Kind::WasteToColumn,
                      -std::min(draws, 50) - (recycle ? 60 : 0));
        };
        if (q.p > 0) {
            reachable[q.p] = true;
            offer(q.p, false, 0);
        }
        int draws = 0;
        for (int at = q.p; at < n;) {
            at += Logic::DrawCount(oneCard_, n - at);
            ++draws;
            reachable[at] = true;
            offer(at, false, draws);
        }
        if (q.recycles < limit_) {
            for (int at = 0; at < n;) {
                at += Logic::DrawCount(oneCard_, n - at);
                ++draws;
                if (!reachable[at]) offer(at, true, draws);
            }
        }
    }

    // A foundation card back into play, to hold a card of the other colour; never one that no
    // card can want to lie on.
    for (int suit = 0; suit < 4; ++suit) {
        if (!q.thron[suit]) continue;
        const int c = suit * 13 + q.thron[suit] - 1;
        if (q.NoneNeeds(c)) continue;
        for (int k = 0; k < kColumns; ++k) {
            if (!(fits[c] >> k & 1) || !onto(k)) continue;
            if (takesBack(Kind::ThronToColumn, c, k)) continue;
            Step s{Kind::ThronToColumn};
            s.src = static_cast<std::uint8_t>(suit);
            s.dst = static_cast<std::uint8_t>(k);
            s.score = 50;
            out.push_back(s);
        }
    }
}

bool Search::OutOfBudget() {
    if (cap_ > 0 && states_ >= cap_) {
        capped = true;
        return true;
    }
    if ((states_ & 1023) != 0) return false;
    if (stop_ && stop_->load(std::memory_order_relaxed)) return true;
    if (budget_.maxMillis > 0) {
        const auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(
                               std::chrono::steady_clock::now() - start_)
                               .count();
        if (spent >= budget_.maxMillis) return true;
    }
    return false;
}

void Search::Emit(const Step& s, std::vector<ContractCommand>& out, int& length) const {
    const Position& q = pos_;
    auto target = [&](int c, Kind kind) {
        if (kind == Kind::WasteToThron || kind == Kind::ColumnToThron) {
            const int suit = SuitOf(c);
            return q.thron[suit] ? idOf_[suit * 13 + q.thron[suit] - 1] : Logic::ThronOfSuit(suit);
        }
        const Column& to = q.columns[s.dst];
        return to.len ? idOf_[to.Top()] : PileId::Column(s.dst);
    };
    auto draw = [&](int& p) {
        const int k = Draw(p);
        out.emplace_back(ContractCommand::DrawState(k));
        p += k;
        ++length;
    };
    switch (s.kind) {
        case Kind::WasteToThron:
        case Kind::WasteToColumn: {
            int p = q.p;
            if (s.recycle) {
                while (p < q.n)
                    draw(p);
                out.emplace_back(State::ReverseDeck);
                p = 0;
            }
            while (p < s.src)
                draw(p);
            const int c = q.deck[s.src - 1];
            out.emplace_back(State::Move, idOf_[c], target(c, s.kind));
            ++length;
            break;
        }
        case Kind::ColumnToThron:
        case Kind::ColumnToColumn: {
            const Column& from = q.columns[s.src];
            const int first = s.kind == Kind::ColumnToThron ? from.len - 1 : s.index;
            const int c = from.cards[first];
            // The card below is turned before the move, so no column top is ever left face down.
            if (first > 0 && first == from.down) {
                out.emplace_back(State::TurnCard, idOf_[from.cards[first - 1]]);
                ++length;
            }
            out.emplace_back(State::Move, idOf_[c], target(c, s.kind));
            ++length;
            break;
        }
        case Kind::ThronToColumn: {
            const int c = s.src * 13 + q.thron[s.src] - 1;
            out.emplace_back(State::Move, idOf_[c], target(c, s.kind));
            ++length;
            break;
        }
    }
}

SolveResult Search::Run(std::vector<ContractCommand> prefix) {
    SolveResult result;
    const Position root = pos_;
    struct Frame {
        std::size_t begin, end, next;
    };
    std::vector<Step> pool;
    std::vector<Frame> stack;
    auto finish = [&](SolveVerdict verdict) {
        result.verdict = verdict;
        result.states = states_;
        if (verdict != SolveVerdict::Winnable) return result;
        // Replay the line from the start, writing each step in the stored form.
        std::vector<Step> line;
        for (const Frame& f : stack)
            line.push_back(pool[f.next - 1]);
        pos_ = root;
        result.solution = std::move(prefix);
        for (const auto& c : result.solution)
            if (c.action == State::TurnCard) ++result.length;
        for (Step& s : line) {
            Emit(s, result.solution, result.length);
            Apply(s);
        }
        return result;
    };

    if (pos_.Won()) return finish(SolveVerdict::Winnable);
    std::uint64_t a, b;
    Hash(a, b);
    seen_.Visit(a, b, Spent());
    states_ = 1;
    // Checked once: on the tables the search goes through it has never cut a line short, and
    // it costs a third of the speed there, but a player's table can be lost in this way.
    if (Deadlocked()) return finish(SolveVerdict::Impossible);
    auto expand = [&](const Need& need) {
        const std::size_t begin = pool.size();
        Back back;
        if (!stack.empty()) {
            const Step& last = pool[stack.back().next - 1];
            if (!last.revealed &&
                (last.kind == Kind::ColumnToColumn || last.kind == Kind::ColumnToThron ||
                 last.kind == Kind::ThronToColumn)) {
                back.kind = last.kind;
                back.card = last.card;
                back.from = last.src;
            }
        }
        Generate(pool, need, back);
        if (shuffle_)
            for (std::size_t i = begin; i < pool.size(); ++i) {
                shuffle_ = Mix(shuffle_);
                pool[i].score = static_cast<std::int16_t>(pool[i].score + shuffle_ % 90);
            }
        std::stable_sort(pool.begin() + static_cast<std::ptrdiff_t>(begin), pool.end(),
                         [](const Step& x, const Step& y) { return x.score > y.score; });
        stack.push_back({begin, pool.size(), begin});
    };
    expand(Need{});
    while (!stack.empty()) {
        Frame& f = stack.back();
        if (f.next == f.end) {
            pool.resize(f.begin);
            stack.pop_back();
            if (stack.empty()) break;
            Undo(pool[stack.back().next - 1]);
            continue;
        }
        Step& s = pool[f.next++];
        Apply(s);
        if (pos_.Won()) return finish(SolveVerdict::Winnable);
        const Need need = Follow(s);
        Hash(a, b);
        if (need.card != kNoCard) {
            // The moves searched from here depend on what is needed, so that is in the key.
            const std::uint64_t tag =
                static_cast<std::uint64_t>(need.card) * 4 + need.mayMove + need.home * 2;
            a ^= Mix(tag + 0x2545f4914f6cdd1dULL);
            b += Mix(tag ^ 0x9e3779b97f4a7c15ULL);
        }
        if (!seen_.Visit(a, b, Spent())) {
            Undo(pool[f.next - 1]);
            continue;
        }
        ++states_;
        if (OutOfBudget()) return finish(SolveVerdict::Unknown);
        expand(need);
    }
    return finish(SolveVerdict::Impossible);
}

}  // namespace

SolveResult SearchSolver::Solve(const Data& table, bool isOneCardSet, const SolveBudget& budget,
                                const std::atomic<bool>* stop) {
    // A depth-first search that takes a wrong turn early can spend its whole budget below it
    // while a win lies elsewhere, so attempts restart with their moves of like worth in a new
    // order and half as many positions again. Each attempt searches completely within its cap, so
    // one that runs out of moves before its cap has proved the deal lost. Proving a loss takes
    // every position, so once the short attempts have failed the last one runs to the end of
    // the budget rather than repeat the work of the ones before it again and again.
    const auto start = std::chrono::steady_clock::now();
    std::int64_t cap = kFirstAttemptPositions;
    std::int64_t spent = 0;
    SolveResult result;
    for (std::uint64_t attempt = 0;; ++attempt) {
        std::int64_t thisCap = cap > kLastCappedAttempt ? 0 : cap;
        if (budget.maxStates > 0)
            thisCap = thisCap ? std::min(cap, budget.maxStates - spent) : budget.maxStates - spent;
        Search search(isOneCardSet, budget, stop, thisCap, start, attempt * 0x9e3779b97f4a7c15ULL);
        std::vector<ContractCommand> prefix;
        if (!search.Load(table, prefix)) return {};
        result = search.Run(std::move(prefix));
        spent += result.states;
        result.states = spent;
        if (result.verdict != SolveVerdict::Unknown || !search.capped) return result;
        if (budget.maxStates > 0 && spent >= budget.maxStates) return result;
        cap += cap / 2;
    }
}

}  // namespace SolitaireEngine
