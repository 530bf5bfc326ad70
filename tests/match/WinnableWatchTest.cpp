#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "../engine/TableFixtures.h"
#include "match/WinnableWatch.h"

namespace ManagerUtils {
namespace {

using SolitaireEngine::Card;
using SolitaireEngine::ContractCommand;
using SolitaireEngine::Data;
using State = ContractCommand::State;
using Answer = WinnableWatch::Answer;

Card Open(int id) {
    return Card(id, (id - 1) % 13 + 1, (id - 1) / 13, true);
}

// Every card home but the King of Spades, which lies alone in column 1: won by one move.
Data OneMoveFromWon() {
    Data::Holder holder;
    holder[0].id = -100;
    for (int i = 1; i < Data::CONTAINER_COUNT; ++i)
        holder[i].id = -100 - i;
    const int pileOfSuit[4] = {2, 1, 3, 4};  // Diamonds -102, Hearts -101, Clubs -103, Spades -104
    for (int suit = 0; suit < 4; ++suit)
        for (int rank = 1; rank <= (suit == 3 ? 12 : 13); ++rank)
            holder[pileOfSuit[suit]].element.push_back(Open(13 * suit + rank));
    holder[Data::COMMUNITY_MIN_INDEX].element.push_back(Open(52));
    return Data(holder);
}

// Calls Watch until the worker has answered (real time: the worker does not wait for frames).
void Await(WinnableWatch& watch, const Data& table, std::size_t depth) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    watch.Watch(table, depth, true, -1);
    while (watch.Searching() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        watch.Watch(table, depth, true, -1);
    }
}

TEST(WinnableWatch, AnswersEachTableAndCountsTheUndosBackToAWinnableOne) {
    WinnableWatch watch;
    const Data won = OneMoveFromWon();
    Await(watch, won, 0);
    EXPECT_EQ(watch.Current(), Answer::Yes);
    ASSERT_FALSE(watch.Solution().empty());
    EXPECT_EQ(watch.Solution().front(), ContractCommand(State::Move, 52, 51));

    const Data lost = SolitaireEngine::Testing::Deadlock(false);
    Await(watch, lost, 1);
    EXPECT_EQ(watch.Current(), Answer::No);
    EXPECT_TRUE(watch.Solution().empty());
    EXPECT_EQ(watch.UndosToWinnable(), 1u);

    // Back at the first table the answer is known at once.
    EXPECT_TRUE(watch.Watch(won, 0, true, -1));
    EXPECT_EQ(watch.Current(), Answer::Yes);
    EXPECT_FALSE(watch.Searching());

    watch.Reset();
    EXPECT_EQ(watch.Current(), Answer::Unknown);
    EXPECT_EQ(watch.UndosToWinnable(), std::nullopt);
}

TEST(WinnableWatch, TheHintIsTheFirstMoveOfTheLineOrTheStockBeforeIt) {
    const ContractCommand move(State::Move, 7, -105);
    struct Case {
        const char* name;
        std::vector<ContractCommand> line;
        int stockCard;
        std::optional<ContractCommand> hint;
    };
    const std::vector<Case> cases = {
        {"TurnGoesWithItsMove", {ContractCommand(State::TurnCard, 3), move}, 30, move},
        {"DrawFirst",
         {ContractCommand(State::ShiftDeckThird), move},
         30,
         ContractCommand(State::ShiftDeckOnece, 30)},
        {"RecycleOfAnEmptyStock",
         {ContractCommand(State::ReverseDeck), move},
         Data::NULL_CARD,
         ContractCommand(State::ShiftDeckOnece, -100)},
        {"EmptyLine", {}, 30, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WinnableWatch::FirstHint(c.line, c.stockCard), c.hint) << c.name;
}

}  // namespace
}  // namespace ManagerUtils
