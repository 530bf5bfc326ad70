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

// The caller counts its table's changes: the same count, draw mode and recycle limit mean the
// same table, so the watch does not read it again; any of them changing makes it look.
TEST(WinnableWatch, ATableIsReadAgainOnlyWhenItsRevisionOrItsRulesChange) {
    WinnableWatch watch;
    const Data won = OneMoveFromWon();
    const Data lost = SolitaireEngine::Testing::Deadlock(false);
    Await(watch, won, 0);
    ASSERT_EQ(watch.Current(), Answer::Yes);
    Await(watch, lost, 1);
    ASSERT_EQ(watch.Current(), Answer::No);
    // Both answers are known now; each call below either reads its table or keeps the last.
    struct Case {
        const char* what;
        const Data* table;
        bool isOneCardSet;
        int recycleLimit;
        std::uint64_t revision;
        Answer expected;
        // The table read is one not searched yet: the worker answers it in its own time (on a
        // busy machine possibly before the call returns), so the answer is awaited.
        bool searched = false;
    };
    const Case cases[] = {
        {"the first sight of a revision reads the table", &won, true, -1, 7, Answer::Yes},
        {"the same revision keeps it, whatever is passed", &lost, true, -1, 7, Answer::Yes},
        {"a new revision reads the table", &lost, true, -1, 8, Answer::No},
        {"the same revision again", &won, true, -1, 8, Answer::No},
        {"another recycle limit reads it", &won, true, 2, 8, Answer::Yes, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Answer before = watch.Current();
        watch.Watch(*c.table, 0, c.isOneCardSet, c.recycleLimit, c.revision);
        if (c.searched) {
            // Read again: the last answer is gone at once, whatever the worker does next.
            EXPECT_NE(watch.Current(), before);
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (watch.Searching() && std::chrono::steady_clock::now() < deadline) {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                watch.Watch(*c.table, 0, c.isOneCardSet, c.recycleLimit, c.revision);
            }
        }
        EXPECT_EQ(watch.Current(), c.expected);
    }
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
