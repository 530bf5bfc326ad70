#include <gtest/gtest.h>

#include <stdexcept>

#include "TableFixtures.h"
#include "engine/Data.h"

namespace SolitaireEngine {
namespace {

using Testing::CardOf;
using Testing::PackInOrder;

TEST(DataLayout, FullPackFillsColumnsOneToSevenAndTheDeck) {
    const Data data(PackInOrder());
    const auto& holder = data.GetHolder();
    int next = 1;
    for (int c = 0; c < 7; ++c) {
        const auto& column = holder[Data::COMMUNITY_MIN_INDEX + c];
        EXPECT_EQ(column.id, -105 - c);
        ASSERT_EQ(column.element.size(), static_cast<std::size_t>(c + 1));
        for (std::size_t k = 0; k < column.element.size(); ++k) {
            EXPECT_EQ(column.element[k].id, next++);
            EXPECT_EQ(column.element[k].isOpened, k + 1 == column.element.size());
        }
    }
    for (int f = 0; f < 4; ++f) {
        EXPECT_EQ(holder[Data::THRON_MIN_INDEX + f].id, -101 - f);
        EXPECT_TRUE(holder[Data::THRON_MIN_INDEX + f].element.empty());
    }
    const auto& deck = holder[Data::DECK_INDEX].element;
    ASSERT_EQ(deck.size(), 24u);
    for (std::size_t k = 0; k < deck.size(); ++k) {
        EXPECT_EQ(deck[k].id, 29 + static_cast<int>(k));
        EXPECT_FALSE(deck[k].isOpened);
    }
}

TEST(DataLayout, StartingCardsRebuildTheSameLayout) {
    Data data(PackInOrder());
    const auto starting = data.GetStartingCards();
    std::vector<int> expected;
    for (int id = 1; id <= 52; ++id) expected.push_back(id);
    EXPECT_EQ(data.GetStartingCardsId(), expected);
    const Data rebuilt(starting);
    EXPECT_EQ(rebuilt.GetHolder()[5].element, data.GetHolder()[5].element);
    for (int h = 0; h < Data::CONTAINER_COUNT; ++h)
        EXPECT_EQ(rebuilt.GetHolder()[h].element, data.GetHolder()[h].element) << "pile " << h;
}

TEST(DataLayout, ShortDealListBuildsNothing) {
    std::vector<Card> cards = PackInOrder();
    cards.erase(cards.begin() + 27, cards.end());
    EXPECT_THROW(Data{cards}, std::invalid_argument);
    cards.push_back(CardOf(28));
    EXPECT_NO_THROW(Data{cards});
}

}  // namespace
}  // namespace SolitaireEngine
