/*
 * Searches for a shortest winning line on a Klondike table with all cards known, counting moves,
 * turns and draws. Load turns the table into a compact root position, and Run makes several
 * best-first passes over it, each looking only for lines shorter than the best so far. Within a
 * pass, Generate proposes steps, Apply plays them on a copy, Bound estimates the cost still to
 * come, and Key feeds BestCost, which drops positions already reached as cheaply. One step bundles
 * its draws, recycle and turn, so a line found is replayed from the root through Emit to become
 * commands.
 */
#include "engine/ShortestSolver.h"

#include <algorithm>
#include <array>
#include <functional>
#include <limits>
#include <queue>

#include "engine/Logic.h"
#include "engine/SearchCards.h"
#include "engine/SolutionVerifier.h"

namespace SolitaireEngine {

namespace {

using State = ContractCommand::State;

using SearchCards::IsRedCard;
using SearchCards::kCards;
using SearchCards::kColumns;
using SearchCards::RankOf;
using SearchCards::SuitOf;
// Six face-down cards under a full run from King to Ace.
constexpr int kColumnRoom = 20;
// The 52 cards less the 28 dealt to the columns.
constexpr int kDeckRoom = 24;

// Xor-shifts and multiplications by odd numbers can each be undone, so two different inputs never
// give the same output. Key adds up the columns, so each column hash is scrambled here first to
// keep simple differences between columns from cancelling out in the sum.
std::uint64_t Mix(std::uint64_t x) {
    x ^= x >> 31;
    x *= 0x7fb5d329728ea185ULL;
    x ^= x >> 27;
    x *= 0x81dadef4bc2dd44dULL;
    x ^= x >> 33;
    return x;
}

// The stock and waste are one sequence `deck` in drawing order: [0, p) drawn this pass (the
// waste, its top at p - 1), [p, n) still in the stock.
struct Pos {
    // Card codes, suit * 13 + rank - 1, from the bottom of the column up: rank 5 of suit 2 is 2 *
    // 13 + 4 = 30. Only the first len[k] entries count; those beyond may hold leftovers of earlier
    // moves.
    std::array<std::array<std::uint8_t, kColumnRoom>, kColumns> cards{};
    std::array<std::uint8_t, kColumns> len{};
    // How many cards at the bottom lie face down. It is 0 for an empty column and below len[k]
    // otherwise, so the top card is face up in every position searched.
    std::array<std::uint8_t, kColumns> down{};
    // Cards home per suit, indexed by suit and not by pile. The count names the top card too: 4
    // home in suit 1 means code 1 * 13 + 4 - 1 = 16 is on top.
    std::array<std::uint8_t, 4> thron{};
    std::array<std::uint8_t, kDeckRoom> deck{};
    std::uint8_t n = 0;
    std::uint8_t p = 0;
    std::uint8_t recycles = 0;

    // An empty column gives -1, which FitsOn refuses, so a King's move to an empty column has to
    // be allowed separately, as Generate does.
    int Top(int k) const { return len[k] ? cards[k][len[k] - 1] : -1; }
    int Home() const { return thron[0] + thron[1] + thron[2] + thron[3]; }
    bool FitsThron(int c) const { return thron[SuitOf(c)] + 1 == RankOf(c); }
    bool FitsOn(int c, int onto) const {
        return onto >= 0 && RankOf(onto) == RankOf(c) + 1 && IsRedCard(onto) != IsRedCard(c);
    }
    // No card can still want to lie on `c`: those it could hold are home, or can go home
    // without it.
    bool NoneNeeds(int c) const {
        // For a red 5, both black foundations must have reached 4 and the other red one 3. Then
        // the black 4s it could hold are home, and no red 3 is left that would call a black 4 back
        // down. A 2 could hold only Aces, which can go home at any time, and an Ace holds nothing.
        const int rank = RankOf(c);
        if (rank <= 2) return true;
        const int opp = IsRedCard(c) ? 2 : 0;
        return thron[opp] + 1 >= rank && thron[opp + 1] + 1 >= rank &&
               thron[SuitOf(c) ^ 1] + 2 >= rank;
    }
};

// A position packed for storage: per column one byte (length, face-down count), the
// foundations, n, p, recycles, then the column cards and the deck.
constexpr int kPacked = kColumns + 4 + 3 + kCards;
using Packed = std::array<std::uint8_t, kPacked>;

// Length takes the low five bits and the face-down count the top three, so the count must stay
// within 0 to 7: 7 cards with 6 face down give 7 + 192 = 199. Bytes are written only for cards not
// yet home, so the caller must supply kPacked bytes, the most that can be needed.
void Pack(const Pos& q, std::uint8_t* out) {
    int w = 0;
    for (int k = 0; k < kColumns; ++k)
        out[w++] = static_cast<std::uint8_t>(q.len[k] | (q.down[k] << 5));
    for (int s = 0; s < 4; ++s)
        out[w++] = q.thron[s];
    out[w++] = q.n;
    out[w++] = q.p;
    out[w++] = q.recycles;
    for (int k = 0; k < kColumns; ++k)
        for (int i = 0; i < q.len[k]; ++i)
            out[w++] = q.cards[k][i];
    for (int i = 0; i < q.n; ++i)
        out[w++] = q.deck[i];
}

// Reads in exactly the order Pack writes; the two must change together. The lengths come first
// because they say how many card bytes follow. Entries of `q` past those lengths keep their old
// contents.
void Unpack(const std::uint8_t* in, Pos& q) {
    int r = 0;
    for (int k = 0; k < kColumns; ++k) {
        q.len[k] = in[r] & 31;
        q.down[k] = static_cast<std::uint8_t>(in[r++] >> 5);
    }
    for (int s = 0; s < 4; ++s)
        q.thron[s] = in[r++];
    q.n = in[r++];
    q.p = in[r++];
    q.recycles = in[r++];
    for (int k = 0; k < kColumns; ++k)
        for (int i = 0; i < q.len[k]; ++i)
            q.cards[k][i] = in[r++];
    for (int i = 0; i < q.n; ++i)
        q.deck[i] = in[r++];
}

enum class Kind : std::uint8_t {
    WasteToThron,
    WasteToColumn,
    ColumnToThron,
    ColumnToColumn,
    ThronToColumn
};

struct Step {
    // Packed gives the kind three bits, so there is room for eight kinds at most.
    Kind kind = Kind::ColumnToThron;
    std::uint8_t src = 0;    // column, suit (from a foundation) or waste position (1-based)
    std::uint8_t dst = 0;    // column
    std::uint8_t index = 0;  // first moved card of a column run
    bool recycle = false;
    // Everything the step adds to the length of the line: the move itself, the turn of a card it
    // uncovers and the draws that bring up a waste card. A recycle adds nothing.
    std::uint8_t cost = 1;

    // Bits from the lowest: kind 3, src 5, dst 3, index 5, recycle 1, then cost. The widths fit a
    // waste position up to 24, a column up to 6 and a run index up to 19. WasteToColumn from
    // position 5 to column 2 with a recycle at cost 4 gives 1 + 40 + 512 + 65536 + 524288 =
    // 590377. Unpacked must mirror any change.
    std::uint32_t Packed() const {
        return static_cast<std::uint32_t>(kind) | src << 3 | dst << 8 | index << 11 |
               (recycle ? 1u : 0u) << 16 | static_cast<std::uint32_t>(cost) << 17;
    }
    static Step Unpacked(std::uint32_t v) {
        Step s;
        s.kind = static_cast<Kind>(v & 7);
        s.src = static_cast<std::uint8_t>(v >> 3 & 31);
        s.dst = static_cast<std::uint8_t>(v >> 8 & 7);
        s.index = static_cast<std::uint8_t>(v >> 11 & 31);
        s.recycle = (v >> 16 & 1) != 0;
        s.cost = static_cast<std::uint8_t>(v >> 17);
        return s;
    }
};

// Best cost of each position seen, keyed by a 128-bit hash of its canonical form.
class BestCost {
public:
    // The size has to be a power of two, since mask_ = size - 1 picks the slot; doubling keeps it
    // one.
    BestCost() { Resize(1 << 16); }

    // True (and the cost kept) when `g` is cheaper than any earlier visit.
    bool Improve(std::uint64_t a, std::uint64_t b, std::uint16_t g) {
        // A pair of zeros marks a free slot, so a real key of that value is stored as (0, 1). Get
        // makes the same change, or it would miss the entry.
        if (a == 0 && b == 0) b = 1;
        // The table stays at most half full, so a probe always meets a free slot and ends. With
        // 65536 slots it doubles once 32768 are taken.
        if ((count_ + 1) * 2 > slots_.size()) Resize(slots_.size() * 2);
        for (std::size_t i = a & mask_;; i = (i + 1) & mask_) {
            Slot& s = slots_[i];
            if (s.a == 0 && s.b == 0) {
                s = {a, b, g};
                ++count_;
                return true;
            }
            if (s.a == a && s.b == b) {
                // An equal cost is refused as well, so a position reached twice at the same cost
                // is queued only once.
                if (s.g <= g) return false;
                s.g = g;
                return true;
            }
        }
    }
    // A key never stored gives the largest 16-bit value, which is never below a cost being
    // compared with it.
    std::uint16_t Get(std::uint64_t a, std::uint64_t b) const {
        if (a == 0 && b == 0) b = 1;
        for (std::size_t i = a & mask_;; i = (i + 1) & mask_) {
            const Slot& s = slots_[i];
            if (s.a == a && s.b == b) return s.g;
            if (s.a == 0 && s.b == 0) return std::numeric_limits<std::uint16_t>::max();
        }
    }

private:
    struct Slot {
        std::uint64_t a = 0, b = 0;
        std::uint16_t g = 0;
    };
    // The slot of an entry depends on the mask, so each one is placed afresh. The keys are known
    // to differ, so the probe looks only for a free slot and compares nothing.
    void Resize(std::size_t size) {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(size, Slot{});
        mask_ = size - 1;
        count_ = 0;
        for (const Slot& s : old)
            if (s.a != 0 || s.b != 0) {
                std::size_t i = s.a & mask_;
                while (slots_[i].a != 0 || slots_[i].b != 0)
                    i = (i + 1) & mask_;
                slots_[i] = s;
                ++count_;
            }
    }
    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
    std::size_t count_ = 0;
};

// Load must succeed before Run is called, and on a fresh object, because it sets foundation counts
// only for piles that hold cards. Pass is const and keeps its queue and tables local, so passes
// share nothing but the root, the settings and the upper limit Run hands them.
class Search {
public:
    Search(bool oneCard, const ShortestBudget& budget) : oneCard_(oneCard), budget_(budget) {
        // With no limit the bound is 2^20, more than the one-byte recycle count can hold, so the
        // test in Generate always allows a recycle. Key ignores the count in that case.
        limit_ = budget.recycleLimit < 0 ? 1 << 20 : budget.recycleLimit;
    }

    // False when the table is not a position of Klondike that can be searched; `prefix` gets
    // the turns of column tops left face down.
    bool Load(const Data& table, std::vector<ContractCommand>& prefix);
    ShortestResult Run(std::vector<ContractCommand> prefix,
                       const std::vector<ContractCommand>* known);

private:
    struct PassResult;

    PassResult Pass(int weight, int upper, int prefixCost, std::int64_t maxStates) const;
    int Bound(const Pos& q) const;
    void Key(const Pos& q, std::uint64_t& a, std::uint64_t& b) const;
    // `focused`: only column moves that uncover, empty or free a card for its foundation.
    void Generate(const Pos& q, std::vector<Step>& out, bool focused) const;
    static void Apply(Pos& q, const Step& s);
    void Emit(const Pos& q, const Step& s, std::vector<ContractCommand>& out) const;
    // Draws needed to finish the pass, the last one perhaps short. Drawing three with p = 2 and n
    // = 8, (8 - 2 + 2) / 3 = 2 draws, stopping at 5 and at 8.
    int DrawsFrom(int p, int n) const { return oneCard_ ? n - p : (n - p + 2) / 3; }

    bool oneCard_;
    ShortestBudget budget_;
    int limit_;
    Pos root_;
    // From card code to the id the card has on the table. The search works on codes alone; Emit
    // needs the ids for its commands.
    std::array<int, kCards> idOf_{};
};

// Fills root_ and idOf_, and returns false as soon as something does not fit. On false both may be
// half filled and must not be used.
bool Search::Load(const Data& table, std::vector<ContractCommand>& prefix) {
    const auto& holder = table.GetHolder();
    std::array<bool, kCards> present{};
    // Returns -1 for a suit or rank out of range and for a card seen before, so each code is
    // accepted once over the whole table.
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
    if (deckList.size() > kDeckRoom) return false;
    std::size_t stock = 0;
    while (stock < deckList.size() && !deckList[stock].isOpened)
        ++stock;
    Pos& q = root_;
    q.n = 0;
    // The waste goes in first and the stock behind it, the reverse of the list, because `deck` is
    // in drawing order. A face-down card after the first face-up one is refused.
    for (std::size_t i = stock; i < deckList.size(); ++i) {
        const int c = deckList[i].isOpened ? code(deckList[i]) : -1;
        if (c < 0) return false;
        q.deck[q.n++] = static_cast<std::uint8_t>(c);
    }
    q.p = q.n;
    for (std::size_t i = 0; i < stock; ++i) {
        const int c = code(deckList[i]);
        if (c < 0) return false;
        q.deck[q.n++] = static_cast<std::uint8_t>(c);
    }
    for (int f = Data::THRON_MIN_INDEX; f <= Data::THRON_MAX_INDEX; ++f) {
        const auto& pile = holder[f].element;
        for (std::size_t i = 0; i < pile.size(); ++i) {
            // A foundation has to run from the Ace up without gaps, in the one suit its pile
            // stands for, because afterwards only the count is kept.
            const int c = code(pile[i]);
            if (c < 0 || RankOf(c) != static_cast<int>(i) + 1 ||
                Logic::ThronOfSuit(SuitOf(c)) != holder[f].id)
                return false;
        }
        if (!pile.empty()) q.thron[pile.front().suit] = static_cast<std::uint8_t>(pile.size());
    }
    for (int k = 0; k < kColumns; ++k) {
        const auto& pile = holder[Data::COMMUNITY_MIN_INDEX + k].element;
        if (pile.size() >= kColumnRoom) return false;
        q.len[k] = static_cast<std::uint8_t>(pile.size());
        q.down[k] = 0;
        while (q.down[k] < q.len[k] && !pile[q.down[k]].isOpened)
            ++q.down[k];
        for (std::size_t i = 0; i < pile.size(); ++i) {
            // Face-down cards may lie only at the bottom of a column; one above a face-up card
            // could not be expressed by `down`.
            if (i >= q.down[k] && !pile[i].isOpened) return false;
            const int c = code(pile[i]);
            if (c < 0) return false;
            q.cards[k][i] = static_cast<std::uint8_t>(c);
        }
        // A top card still face down is taken as turned already, which keeps `down` below the
        // length. The turn goes into `prefix`, and Run charges one for it before the search
        // starts.
        if (q.len[k] && q.down[k] == q.len[k]) {
            --q.down[k];
            prefix.emplace_back(State::TurnCard, pile.back().id);
        }
    }
    // Every code was accepted at most once, so this holds only if all 52 cards are there. Key
    // depends on that.
    return std::count(present.begin(), present.end(), true) == kCards;
}

// Adds up costs that no line can avoid: a move home for each card not home, the draws left in this
// pass, a turn for each face-down card, and extra moves for blocking cards. With no card home, 24
// in stock and 21 face down that is 52 + 24 + 21 = 97 drawing one, or 52 + 8 + 21 = 81 drawing
// three, before blockers. It must never exceed the true cost, or a shorter line could be pruned.
int Search::Bound(const Pos& q) const {
    int h = kCards - q.Home() + DrawsFrom(q.p, q.n);
    for (int k = 0; k < kColumns; ++k) {
        h += q.down[k];
        // A card above a lower card of its own suit must step aside before that one goes
        // home. A face-down one leaves in a move of its own (it can only move once turned, when
        // everything above it is gone); the face-up run may leave in one move.
        bool upBlocks = false;
        for (int j = 1; j < q.len[k]; ++j) {
            bool blocks = false;
            for (int i = 0; i < j && !blocks; ++i)
                blocks =
                    SuitOf(q.cards[k][i]) == SuitOf(q.cards[k][j]) && q.cards[k][i] < q.cards[k][j];
            if (!blocks) continue;
            if (j < q.down[k])
                ++h;
            else
                upBlocks = true;
        }
        h += upBlocks ? 1 : 0;
    }
    return h;
}

// The foundations are left out because they follow from the rest: a card in no column and not in
// the deck is home. Two hashes computed differently give the 128 bits.
void Search::Key(const Pos& q, std::uint64_t& a, std::uint64_t& b) const {
    // Columns are summed, so their order does not count.
    std::uint64_t sumA = 0;
    std::uint64_t sumB = 0;
    for (int k = 0; k < kColumns; ++k) {
        if (!q.len[k]) continue;
        std::uint64_t h = q.down[k] + 0x100;
        std::uint64_t g = h ^ 0x5bd1e9955bd1e995ULL;
        // Inside a column the order does count, as each card is folded into the result of those
        // below it.
        for (int i = 0; i < q.len[k]; ++i) {
            h = (h ^ q.cards[k][i]) * 0x100000001b3ULL;
            g = (g + q.cards[k][i] + 1) * 0xc6a4a7935bd1e995ULL;
        }
        sumA += Mix(h + 0x9e3779b97f4a7c15ULL);
        sumB += Mix(g ^ 0xd6e8feb86659fd93ULL);
    }
    // The deck keeps its order: which cards are left, how many are drawn and, with a limit,
    // the recycles spent say it all.
    std::uint64_t mask = 0;
    // The mask replaces the order of the deck, since cards leave it but never change places. It
    // takes 52 bits, and the six bits beneath it hold p, at most 24.
    for (int i = 0; i < q.n; ++i)
        mask |= 1ULL << q.deck[i];
    // With a limit, positions that differ in recycles spent are kept apart, since the one with
    // fewer may still reach cards the other cannot. Without one they count as the same.
    const std::uint64_t spent = budget_.recycleLimit < 0 ? 0 : q.recycles;
    const std::uint64_t stock = (mask << 6 | q.p) * 0x10001 + spent;
    a = sumA ^ Mix(stock);
    b = sumB + Mix(stock ^ 0xa0761d6478bd642fULL);
}

// Appends the steps possible from `q` with their full cost. When a column top can go home and
// nothing needs it, that is the only step given, as playing it first loses nothing.
void Search::Generate(const Pos& q, std::vector<Step>& out, bool focused) const {
    // Taking everything from index `from` up uncovers a face-down card only if `from` is the first
    // face-up one and something lies beneath. With 3 face down, leaving from index 3 costs 2 and
    // from index 4 costs 1.
    auto revealCost = [&](int k, int from) { return from > 0 && from == q.down[k] ? 2 : 1; };
    // A card that nothing can need goes home at once.
    for (int k = 0; k < kColumns; ++k) {
        if (q.len[k] && q.FitsThron(q.Top(k)) && q.NoneNeeds(q.Top(k))) {
            Step s;
            s.kind = Kind::ColumnToThron;
            s.src = static_cast<std::uint8_t>(k);
            s.cost = static_cast<std::uint8_t>(revealCost(k, q.len[k] - 1));
            out.push_back(s);
            return;
        }
    }
    int firstEmpty = -1;
    for (int k = 0; k < kColumns && firstEmpty < 0; ++k)
        if (!q.len[k]) firstEmpty = k;
    // Empty columns are interchangeable, so a King is offered only the first of them.
    auto fitsColumn = [&](int c, int k) {
        return q.len[k] ? q.FitsOn(c, q.Top(k)) : RankOf(c) == 13 && k == firstEmpty;
    };

    for (int k = 0; k < kColumns; ++k) {
        if (!q.len[k]) continue;
        if (q.FitsThron(q.Top(k))) {
            Step s;
            s.kind = Kind::ColumnToThron;
            s.src = static_cast<std::uint8_t>(k);
            s.cost = static_cast<std::uint8_t>(revealCost(k, q.len[k] - 1));
            out.push_back(s);
        }
        for (int i = q.down[k]; i < q.len[k]; ++i) {
            const int c = q.cards[k][i];
            // In a focused search a run may split only where the card beneath can then go home. A
            // run moved from its first face-up card always passes, as that uncovers a card or
            // empties the column.
            if (focused && i > q.down[k] && !q.FitsThron(q.cards[k][i - 1])) continue;
            for (int d = 0; d < kColumns; ++d) {
                // A King already at the bottom of its column gains nothing in another empty one.
                if (d == k || !fitsColumn(c, d) || (!q.len[d] && i == 0)) continue;
                Step s;
                s.kind = Kind::ColumnToColumn;
                s.src = static_cast<std::uint8_t>(k);
                s.dst = static_cast<std::uint8_t>(d);
                s.index = static_cast<std::uint8_t>(i);
                s.cost = static_cast<std::uint8_t>(revealCost(k, i));
                out.push_back(s);
            }
        }
    }

    // Waste cards the stock can bring up, paying for the draws: without a recycle, then
    // across one where allowed (a second recycle in a row brings up nothing new).
    if (q.n) {
        std::array<bool, kDeckRoom + 1> reachable{};
        // `at` counts from 1 and is the value p has when the card is the waste top, so the card is
        // deck[at - 1].
        auto offer = [&](int at, bool recycle, int draws) {
            const int c = q.deck[at - 1];
            Step base;
            base.src = static_cast<std::uint8_t>(at);
            base.recycle = recycle;
            base.cost = static_cast<std::uint8_t>(draws + 1);
            if (q.FitsThron(c)) {
                Step s = base;
                s.kind = Kind::WasteToThron;
                out.push_back(s);
            }
            for (int d = 0; d < kColumns; ++d) {
                if (!fitsColumn(c, d)) continue;
                Step s = base;
                s.kind = Kind::WasteToColumn;
                s.dst = static_cast<std::uint8_t>(d);
                out.push_back(s);
            }
        };
        if (q.p > 0) {
            reachable[q.p] = true;
            offer(q.p, false, 0);
        }
        int draws = 0;
        // Drawing three with p = 2 and n = 8, position 2 costs no draws, 5 costs one and 8 two.
        // Stops are counted from p, not from the start of the deck, so a card played earlier
        // shifts them.
        for (int at = q.p; at < q.n;) {
            at = oneCard_ ? at + 1 : std::min(at + 3, static_cast<int>(q.n));
            ++draws;
            reachable[at] = true;
            offer(at, false, draws);
        }
        // `draws` runs on from the loop above, because the pass must be finished before the waste
        // is turned over. In the same example the new pass offers 3 after three draws and 6 after
        // four; 8 is skipped, being reachable more cheaply without the recycle.
        if (q.recycles < limit_) {
            for (int at = 0; at < q.n;) {
                at = oneCard_ ? at + 1 : std::min(at + 3, static_cast<int>(q.n));
                ++draws;
                if (!reachable[at]) offer(at, true, draws);
            }
        }
    }

    for (int suit = 0; suit < 4; ++suit) {
        if (!q.thron[suit]) continue;
        const int c = suit * 13 + q.thron[suit] - 1;
        // Bringing down a card nothing needs could help no other card, and the rule at the top
        // would send it home again.
        if (q.NoneNeeds(c)) continue;
        for (int d = 0; d < kColumns; ++d) {
            if (!fitsColumn(c, d)) continue;
            Step s;
            s.kind = Kind::ThronToColumn;
            s.src = static_cast<std::uint8_t>(suit);
            s.dst = static_cast<std::uint8_t>(d);
            out.push_back(s);
        }
    }
}

// Plays a step from Generate without checking it. Draws need no work of their own: only where the
// deck stands after the move matters.
void Search::Apply(Pos& q, const Step& s) {
    // The column keeps its first `from` cards. If only face-down ones remain, the top one is
    // turned at once; its cost is already in the step.
    auto leave = [&](int k, int from) {
        q.len[k] = static_cast<std::uint8_t>(from);
        if (q.down[k] > 0 && q.down[k] == q.len[k]) --q.down[k];
    };
    switch (s.kind) {
        case Kind::WasteToThron:
        case Kind::WasteToColumn: {
            const int at = s.src - 1;
            const std::uint8_t c = q.deck[at];
            // The card leaves the sequence and the later ones close up. Those before it are then
            // the waste and those after it the stock, so p becomes its index: taking position 5 of
            // 8 leaves p = 4 and n = 7.
            std::copy(q.deck.begin() + at + 1, q.deck.begin() + q.n, q.deck.begin() + at);
            --q.n;
            q.p = static_cast<std::uint8_t>(at);
            if (s.recycle) ++q.recycles;
            if (s.kind == Kind::WasteToThron)
                ++q.thron[SuitOf(c)];
            else
                q.cards[s.dst][q.len[s.dst]++] = c;
            break;
        }
        case Kind::ColumnToThron:
            ++q.thron[SuitOf(q.Top(s.src))];
            leave(s.src, q.len[s.src] - 1);
            break;
        case Kind::ColumnToColumn:
            // The run is copied before `leave` shortens the source column, since the loop still
            // needs the old length.
            for (int i = s.index; i < q.len[s.src]; ++i)
                q.cards[s.dst][q.len[s.dst]++] = q.cards[s.src][i];
            leave(s.src, s.index);
            break;
        case Kind::ThronToColumn:
            // The card is worked out from the foundation count, so the count may drop only
            // afterwards.
            q.cards[s.dst][q.len[s.dst]++] =
                static_cast<std::uint8_t>(s.src * 13 + q.thron[s.src] - 1);
            --q.thron[s.src];
            break;
    }
}

// Writes the commands for one step. `q` must be the position before the step, as targets and draws
// are read from it; Apply follows. The counted commands must add up to the cost Generate gave.
void Search::Emit(const Pos& q, const Step& s, std::vector<ContractCommand>& out) const {
    // A move names the card it lands on. An empty foundation is named by its pile id and an empty
    // column by -105 less its index, so column 2 is -107.
    auto target = [&](int c, bool home) {
        if (home) {
            const int suit = SuitOf(c);
            return q.thron[suit] ? idOf_[suit * 13 + q.thron[suit] - 1] : Logic::ThronOfSuit(suit);
        }
        return q.len[s.dst] ? idOf_[q.Top(s.dst)] : -105 - s.dst;
    };
    // One command stands for one draw, whatever number of cards it turns up, so a short last draw
    // still counts one.
    auto draw = [&](int& p) {
        const int k = oneCard_ ? 1 : std::min(3, q.n - p);
        out.emplace_back(k == 3   ? State::ShiftDeckThird
                         : k == 2 ? State::ShiftDeckTwice
                                  : State::ShiftDeckOnece);
        p += k;
    };
    switch (s.kind) {
        case Kind::WasteToThron:
        case Kind::WasteToColumn: {
            int p = q.p;
            // With p = 2, n = 8 and drawing three, a recycle to position 6 gives draws to 5 and 8,
            // the turnover, draws to 3 and 6, then the move: five counted commands, matching the
            // cost of 4 + 1.
            if (s.recycle) {
                while (p < q.n)
                    draw(p);
                out.emplace_back(State::ReverseDeck);
                p = 0;
            }
            while (p < s.src)
                draw(p);
            const int c = q.deck[s.src - 1];
            out.emplace_back(State::Move, idOf_[c], target(c, s.kind == Kind::WasteToThron));
            break;
        }
        case Kind::ColumnToThron:
        case Kind::ColumnToColumn: {
            const int first = s.kind == Kind::ColumnToThron ? q.len[s.src] - 1 : s.index;
            const int c = q.cards[s.src][first];
            // The card below is turned first, so no column top is ever left face down.
            if (first > 0 && first == q.down[s.src])
                out.emplace_back(State::TurnCard, idOf_[q.cards[s.src][first - 1]]);
            out.emplace_back(State::Move, idOf_[c], target(c, s.kind == Kind::ColumnToThron));
            break;
        }
        case Kind::ThronToColumn: {
            const int c = s.src * 13 + q.thron[s.src] - 1;
            out.emplace_back(State::Move, idOf_[c], target(c, false));
            break;
        }
    }
}

// Recycles and empty commands count nothing; all others count one, the same measure as the step
// costs.
int CountLength(const std::vector<ContractCommand>& commands) {
    int n = 0;
    for (const auto& c : commands)
        n += c.action == State::Nothing || c.action == State::ReverseDeck ? 0 : 1;
    return n;
}

// One best-first pass ordered by g + weight * h (weight in eighths), looking only for lines
// shorter than `upper`. A pass of weight one is A*; a heavier one finds some line sooner.
struct Search::PassResult {
    std::vector<std::uint32_t> line;  // the steps of a line shorter than `upper`, if found
    int length = 0;
    int lowerBound = 0;  // no line is shorter (valid whatever the weight)
    bool exhausted = false;
    std::int64_t states = 0;
};

Search::PassResult Search::Pass(int weight, int upper, int prefixCost,
                                std::int64_t maxStates) const {
    PassResult result;
    std::vector<std::uint8_t> arena;
    std::vector<std::uint32_t> parent;
    std::vector<std::uint32_t> via;
    std::vector<std::uint16_t> cost;
    std::vector<std::uint8_t> bound;
    // A node is an index into all these arrays, and its packed position starts at node * kPacked.
    // The root is stored first and so becomes node 0.
    auto store = [&](const Pos& q, std::uint32_t from, std::uint32_t step, int g, int h) {
        const std::size_t at = arena.size();
        arena.resize(at + kPacked);
        Pack(q, arena.data() + at);
        parent.push_back(from);
        via.push_back(step);
        cost.push_back(static_cast<std::uint16_t>(g));
        bound.push_back(static_cast<std::uint8_t>(h));
        return static_cast<std::uint32_t>(parent.size() - 1);
    };
    // Least priority first; among equals the deepest, which reaches a goal soonest.
    using Entry = std::uint64_t;
    // Priority sits in the top 16 bits, then the inverted g, then the node. At weight 8, g = 10
    // with h = 40 and g = 20 with h = 30 both give 400, and the second goes first because 0xFFFF -
    // 20 is smaller. At weight 24 they give 1040 and 880.
    auto entry = [weight](int g, int h, std::uint32_t node) {
        const auto priority = static_cast<Entry>(g * 8 + weight * h);
        return priority << 48 | static_cast<Entry>(0xFFFF - g) << 32 | node;
    };
    const auto later = std::greater<Entry>();
    std::vector<Entry> open;
    auto push = [&](Entry e) {
        open.push_back(e);
        std::push_heap(open.begin(), open.end(), later);
    };
    BestCost best;

    std::uint64_t a, b;
    Key(root_, a, b);
    best.Improve(a, b, static_cast<std::uint16_t>(prefixCost));
    const int rootBound = Bound(root_);
    // If the root cannot beat `upper`, nothing is queued and the loop ends at once.
    if (prefixCost + rootBound < upper)
        push(entry(prefixCost, rootBound, store(root_, 0, 0, prefixCost, rootBound)));

    std::vector<Step> steps;
    Pos q;
    Pos child;
    while (true) {
        if (open.empty()) {
            result.exhausted = true;
            result.lowerBound = upper;
            break;
        }
        // The cap counts stored positions and is tested between expansions, so the children of one
        // position may carry the total slightly past it.
        if (maxStates > 0 && static_cast<std::int64_t>(parent.size()) >= maxStates) {
            // Every line not yet looked at runs through an open position.
            int least = upper;
            for (Entry e : open) {
                const auto node = static_cast<std::uint32_t>(e & 0xFFFFFFFF);
                // Entries since reached more cheaply are still counted here; they can only lower
                // the minimum, never raise it.
                least = std::min(least, cost[node] + bound[node]);
            }
            result.lowerBound = least;
            break;
        }
        std::pop_heap(open.begin(), open.end(), later);
        const auto node = static_cast<std::uint32_t>(open.back() & 0xFFFFFFFF);
        open.pop_back();
        const int g = cost[node];
        if (g + bound[node] >= upper) continue;
        // The position is copied out because storing children may move the arena in memory.
        Unpack(arena.data() + static_cast<std::size_t>(node) * kPacked, q);
        Key(q, a, b);
        if (best.Get(a, b) < g) continue;  // reached more cheaply since
        // A win is recognised when taken from the queue, not when generated. At weight 8 a win
        // still waiting may be longer than one reachable through a position with a smaller g + h.
        if (q.Home() == kCards) {
            // Parents lead back from the win, so the steps come out last first and are reversed.
            // Node 0 ends the walk, as the root has no step of its own.
            for (std::uint32_t at = node; at != 0; at = parent[at])
                result.line.push_back(via[at]);
            std::reverse(result.line.begin(), result.line.end());
            result.length = g;
            // Only at weight 8 does the queue order by g + h itself; a heavier pass may come upon
            // a longer line first, so its length says nothing about the minimum.
            if (weight == 8) result.lowerBound = g;
            break;
        }
        steps.clear();
        Generate(q, steps, weight > 8);
        for (const Step& s : steps) {
            child = q;
            Apply(child, s);
            const int g2 = g + s.cost;
            const int h2 = Bound(child);
            if (g2 + h2 >= upper) continue;
            Key(child, a, b);
            // The cost is recorded when the child is queued, so later routes to the same position
            // are compared with it even before it is expanded.
            if (!best.Improve(a, b, static_cast<std::uint16_t>(g2))) continue;
            push(entry(g2, h2, store(child, node, s.Packed(), g2, h2)));
        }
    }
    result.states = static_cast<std::int64_t>(parent.size());
    return result;
}

// `known` is taken as a winning line from this table without being replayed; its counted length is
// the first one to beat. It stays the solution unless a pass finds something shorter.
ShortestResult Search::Run(std::vector<ContractCommand> prefix,
                           const std::vector<ContractCommand>* known) {
    ShortestResult result;
    const int prefixCost = static_cast<int>(prefix.size());
    int upper = std::numeric_limits<int>::max();
    if (known && !known->empty()) {
        result.solution = *known;
        result.length = CountLength(*known);
        upper = result.length;
    }
    result.lowerBound = std::min(upper, prefixCost + Bound(root_));
    // Heavier passes first find shorter and shorter lines cheaply, each one the line the
    // next must beat; the last, plain A*, proves (or bounds from below) the shortest.
    struct Schedule {
        int weight;  // in eighths
        int share;   // of the budget, in sixths (the last pass takes what is left)
    };
    // The weights are 3, 1.5, 1.25 and 1 times h. With 600 states allowed the first three passes
    // get 100, 300 and 100, and the last whatever has not been used, including what earlier passes
    // left over.
    constexpr Schedule kPasses[] = {{24, 1}, {12, 3}, {10, 1}, {8, 1}};
    std::int64_t spent = 0;
    for (const Schedule& pass : kPasses) {
        std::int64_t cap = 0;
        if (budget_.maxStates > 0) {
            cap = pass.weight == 8 ? budget_.maxStates - spent : budget_.maxStates * pass.share / 6;
            // Pass reads a cap of 0 as no cap, so a share that rounds down to nothing has to end
            // the schedule here.
            if (cap <= 0) break;
        }
        const PassResult found = Pass(pass.weight, upper, prefixCost, cap);
        spent += found.states;
        result.lowerBound = std::max(result.lowerBound, std::min(found.lowerBound, upper));
        if (!found.line.empty()) {
            result.solution = prefix;
            // Emit needs the position before each step, so the line is replayed from the root with
            // Emit ahead of Apply. The turns in `prefix` come first, since root_ assumes them
            // done.
            Pos replay = root_;
            for (std::uint32_t packed : found.line) {
                const Step s = Step::Unpacked(packed);
                Emit(replay, s, result.solution);
                Apply(replay, s);
            }
            result.length = CountLength(result.solution);
            upper = result.length;
            result.lowerBound = std::min(result.lowerBound, upper);
        }
        if (found.exhausted || (pass.weight == 8 && !found.line.empty())) {
            // Nothing shorter than `upper` is left.
            result.proved = true;
            result.lowerBound = result.solution.empty() ? 0 : upper;
            break;
        }
    }
    if (!result.solution.empty() && result.lowerBound >= result.length) result.proved = true;
    result.states = spent;
    return result;
}

}  // namespace

// A table Load refuses gives a default result, and `known` is then not passed on.
ShortestResult ShortestSolver::Solve(const Data& table, bool isOneCardSet,
                                     const ShortestBudget& budget,
                                     const std::vector<ContractCommand>* known) {
    Search search(isOneCardSet, budget);
    std::vector<ContractCommand> prefix;
    if (!search.Load(table, prefix)) return {};
    return search.Run(std::move(prefix), known);
}

}  // namespace SolitaireEngine
