#pragma once

#include <array>
#include <string>

namespace SolitaireEngine {

// The id of one of the thirteen piles of the table: the root every chain of cards starts from.
// Card ids are 1..52; pile ids are negative, so the two never meet in one id space:
//   -100 the stock (face down), -300 the waste (face up, an id only the view gives a root),
//   -101..-104 the foundations (Hearts, Diamonds, Clubs, Spades), -105..-111 the columns,
//   left to right.
// Tables, commands and saved files keep ids as plain ints; a PileId turns into its int wherever
// one is expected, and the predicates take any int, card ids included.
class PileId {
public:
    static constexpr int kFoundations = 4;
    static constexpr int kColumns = 7;
    // The id of nothing, as the engine's tables write it (no card, no pile).
    static constexpr int kNone = -1;

    constexpr explicit PileId(int id) : id_(id) {}
    constexpr operator int() const { return id_; }

    static const PileId Stock;
    static const PileId Waste;
    // The foundation or column at `index` from the left (0-based). An index outside the row
    // gives kNone, never a pile of the next row.
    static constexpr PileId Foundation(int index) {
        return PileId(index >= 0 && index < kFoundations ? kFirstFoundation - index : kNone);
    }
    static constexpr PileId Column(int index) {
        return PileId(index >= 0 && index < kColumns ? kFirstColumn - index : kNone);
    }

    static constexpr bool IsFoundation(int id) {
        return id <= kFirstFoundation && id > kFirstFoundation - kFoundations;
    }
    static constexpr bool IsColumn(int id) {
        return id <= kFirstColumn && id > kFirstColumn - kColumns;
    }
    // Any of the thirteen piles.
    static constexpr bool IsPile(int id);
    // The place of a foundation or column in its row from the left (0-based); -1 for the stock,
    // the waste and any id that is no pile.
    static constexpr int Index(int id) {
        if (IsFoundation(id)) return kFirstFoundation - id;
        if (IsColumn(id)) return kFirstColumn - id;
        return -1;
    }

    // The pile as a player hears it: "stock", "waste", "foundation 1".."foundation 4",
    // "column 1".."column 7"; "pile" for an id that is no pile.
    static std::string SpokenName(int id);

    // Every pile, in reading order: stock, waste, the foundations, the columns.
    static const std::array<PileId, 13> All;

private:
    static constexpr int kFirstFoundation = -101;
    static constexpr int kFirstColumn = -105;

    int id_;
};

inline constexpr PileId PileId::Stock{-100};
inline constexpr PileId PileId::Waste{-300};

constexpr bool PileId::IsPile(int id) {
    return id == Stock || id == Waste || IsFoundation(id) || IsColumn(id);
}

inline constexpr std::array<PileId, 13> PileId::All{
    Stock,     Waste,     Foundation(0), Foundation(1), Foundation(2), Foundation(3), Column(0),
    Column(1), Column(2), Column(3),     Column(4),     Column(5),     Column(6)};

inline std::string PileId::SpokenName(int id) {
    if (id == Stock) return "stock";
    if (id == Waste) return "waste";
    if (IsFoundation(id)) return "foundation " + std::to_string(Index(id) + 1);
    if (IsColumn(id)) return "column " + std::to_string(Index(id) + 1);
    return "pile";
}

}  // namespace SolitaireEngine
