/*
 * Checks how the integer ids of piles are classified, numbered and named. The conversion runs both
 * ways: Index turns an id into its place in its row, and Foundation or Column turns that place
 * back into an id. Cards and piles share one int space, so card ids and the neighbours of the pile
 * ids are tried as well.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/PileId.h"

namespace SolitaireEngine {
namespace {

// Rows are indexed from 0 but spoken from 1, so -108 has index 3 and is called column 4. Stock and
// waste are piles outside the rows and give -1, just as a non-pile does, so Index alone cannot
// tell whether an id is a pile.
TEST(PileIdNames, EveryIdIsToldApartAndNamed) {
    struct Case {
        int id;
        bool foundation, column, pile;
        int index;
        const char* spoken;
    };
    const Case cases[] = {
        {-100, false, false, true, -1, "stock"},
        {-300, false, false, true, -1, "waste"},
        {-101, true, false, true, 0, "foundation 1"},
        {-102, true, false, true, 1, "foundation 2"},
        {-104, true, false, true, 3, "foundation 4"},
        {-105, false, true, true, 0, "column 1"},
        {-108, false, true, true, 3, "column 4"},
        {-111, false, true, true, 6, "column 7"},
        // Next to the piles, but none of them.
        {-99, false, false, false, -1, "pile"},
        {-112, false, false, false, -1, "pile"},
        {-299, false, false, false, -1, "pile"},
        {-301, false, false, false, -1, "pile"},
        // Card ids and the empty id share the int space with the piles.
        {-1, false, false, false, -1, "pile"},
        {0, false, false, false, -1, "pile"},
        {1, false, false, false, -1, "pile"},
        {52, false, false, false, -1, "pile"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(PileId::IsFoundation(c.id), c.foundation);
        EXPECT_EQ(PileId::IsColumn(c.id), c.column);
        EXPECT_EQ(PileId::IsPile(c.id), c.pile);
        EXPECT_EQ(PileId::Index(c.id), c.index);
        EXPECT_EQ(PileId::SpokenName(c.id), c.spoken);
    }
}

TEST(PileIdNames, RowsCountFromTheLeftAndBackAgain) {
    for (int i = 0; i < PileId::kFoundations; ++i) {
        EXPECT_TRUE(PileId::IsFoundation(PileId::Foundation(i))) << i;
        EXPECT_EQ(PileId::Index(PileId::Foundation(i)), i);
    }
    for (int i = 0; i < PileId::kColumns; ++i) {
        EXPECT_TRUE(PileId::IsColumn(PileId::Column(i))) << i;
        EXPECT_EQ(PileId::Index(PileId::Column(i)), i);
    }
}

// Counting down from -101, index 4 would land on -105, the first column. The range has to be
// checked for the result to be kNone instead.
TEST(PileIdNames, AnIndexOutsideItsRowIsNoPileNotTheNextRowsFirst) {
    for (const int i : {-1, PileId::kFoundations, 100})
        EXPECT_EQ(PileId::Foundation(i), PileId::kNone) << i;
    for (const int i : {-1, PileId::kColumns, 100})
        EXPECT_EQ(PileId::Column(i), PileId::kNone) << i;
}

TEST(PileIdNames, TheListHoldsEveryPileOnceInReadingOrder) {
    std::set<int> seen;
    for (PileId p : PileId::All) {
        EXPECT_TRUE(PileId::IsPile(p)) << int(p);
        seen.insert(p);
    }
    // A set drops repeats, so equal sizes prove that no pile is listed twice.
    EXPECT_EQ(seen.size(), PileId::All.size());
    EXPECT_EQ(PileId::All.front(), PileId::Stock);
    EXPECT_EQ(PileId::All[1], PileId::Waste);
    EXPECT_EQ(PileId::All[2], PileId::Foundation(0));
    // Stock and waste take the first two slots, so the columns start right after the foundations,
    // at 2 + kFoundations.
    EXPECT_EQ(PileId::All[2 + PileId::kFoundations], PileId::Column(0));
    EXPECT_EQ(PileId::All.back(), PileId::Column(PileId::kColumns - 1));
}

}  // namespace
}  // namespace SolitaireEngine
