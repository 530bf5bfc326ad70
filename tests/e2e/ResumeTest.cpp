// What a player earned survives the program ending at any moment: the booted game is ended at
// the worst instants of play and started again on the same data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <numeric>

#include "BootedTable.h"
#include "economy/TaskDataManager.h"
#include "frame/core/StoredDataNotices.h"
#include "match/ContinueModeGame.h"
#include "platform/storage/Preferences.h"
#include "settings/PlayerPrefAPI.h"
#include "settings/StatsSettings.h"

namespace {

using E2ETest::BootedTable;
using SolitaireEngine::ContractCommand;
using SolitaireEngine::IDebugCardInfo;

// Each test plays part of a deal, ends the game and boots it again. The later Boot() calls pass
// std::nullopt for the pair and the draw, so what then lies on the table has to come from the data
// folder. Values to be compared across an end are copied beforehand.
class ResumeTest : public BootedTable {
protected:
    void Kill() { KillKeepingTheDisk(); }
    // The record is looked up through the manager at every call. A test that compares across a
    // restart keeps a copied value, as with `daily` or `before`, and not this reference.
    static const Economy::PlayerData& Player() {
        return *Economy::GameDataManager::Instance().mPlayerData;
    }
    // Sums the counts of all scoring and draw modes, so a test need not know which entry its deal
    // is booked under. With no statistics component the result is -1, which cannot pass for "no
    // game played yet".
    static int GamesPlayed() {
        const Shell::StatsSettings* stats = Shell::StatsSettings::Find();
        return stats ? std::accumulate(stats->gamesPlayed.begin(), stats->gamesPlayed.end(), 0)
                     : -1;
    }
    static int GamesWon() {
        const Shell::StatsSettings* stats = Shell::StatsSettings::Find();
        return stats ? std::accumulate(stats->gamesWon.begin(), stats->gamesWon.end(), 0) : -1;
    }
};

// The end falls after the last landing but before the win is noticed, so the second start has to
// notice it alone, without a tap. The third start then shows that the same win is not taken twice.
TEST_F(ResumeTest, AWonTableEndedBeforeItsWinWasTakenInFinishesTheWinAtTheNextStart) {
    Boot(0, 1);
    PlayTheSolution();
    if (HasFatalFailure()) return;
    // The last card has landed and the won table is stored; the win is seen half a second
    // later. The program ends in between.
    ASSERT_EQ(wins, 0);
    Restart();
    Boot(std::nullopt, std::nullopt);
    // Pair 0 must come back first. A start that went straight on to pair 1 would leave the stored
    // win with no table to be found on.
    ASSERT_EQ(Stage().dealtPairIndex(), 0) << "the won deal was not laid out again";
    // `wins` belongs to the fixture and is not set back by Boot(). It was 0 when the game ended,
    // so reaching 1 here is the work of the second start.
    ASSERT_TRUE(runner->RunUntil([this] { return wins == 1; }, 5)) << "the win was lost";
    EXPECT_EQ(GamesWon(), 1);
    ReachTheResultWindow();
    if (HasFatalFailure()) return;
    TapNewGame(1);
    ExpectTheNextDeal(1, 5);
    if (HasFatalFailure()) return;
    // Taken in once: a start after the win window is not a second win.
    Restart();
    Boot(std::nullopt, std::nullopt);
    // Two seconds are well past the half second a won table takes to be seen as won, so a second
    // count would show up in `wins` by now.
    runner->RunFor(2);
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(GamesWon(), 1);
    EXPECT_EQ(Stage().dealtPairIndex(), 1);
}

// Here the win itself is counted before the kill, while the day's progress and the win tasks are
// still owed. The next start must pay what is owed without counting the win again, and the start
// after that must pay nothing.
TEST_F(ResumeTest, AKillBetweenTheWinAndItsResultStillCountsTheDaysProgressAndTheWinTask) {
    Boot(0, 1);
    const int daily = Player().mDialyProgress;
    std::vector<int> counted = WinTaskProgress();
    // Without this guard two empty lists would compare equal further down and the test would pass
    // without having checked a task.
    ASSERT_FALSE(counted.empty()) << "no daily task counts wins";
    // Turns the progress read before the win into the progress expected after it: each task that
    // counts wins goes up by one, so 0 and 2 would become 1 and 3.
    for (int& p : counted)
        ++p;
    PlayTheSolution();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(runner->RunUntil([this] { return wins == 1; }, 3));
    runner->RunFor(1);  // the win window; the dance and the result window are still to come
    Kill();
    Boot(std::nullopt, std::nullopt);
    runner->RunFor(2);
    // Still the 1 from before the kill, since the counter runs on across boots. A win taken in
    // again by the new start would make it 2.
    EXPECT_EQ(wins, 1) << "the win was counted again";
    EXPECT_EQ(GamesWon(), 1);
    EXPECT_EQ(Player().mDialyProgress, daily + 1);
    EXPECT_EQ(WinTaskProgress(), counted);
    // Counted once: the next start owes nothing.
    Restart();
    Boot(std::nullopt, std::nullopt);
    runner->RunFor(1);
    EXPECT_EQ(Player().mDialyProgress, daily + 1);
    EXPECT_EQ(WinTaskProgress(), counted);
}

TEST_F(ResumeTest, ADealPlayedOverFourSessionsIsOneGamePlayed) {
    Boot(0, 1);
    const std::vector<ContractCommand> solution = Stage().solitaire->GetSolution();
    // The index lives outside the session loop, so each session goes on where the last one
    // stopped: the first plays moves 0 and 1, the fourth moves 6 and 7.
    std::size_t i = 0;
    for (int session = 0; session < 4; ++session) {
        SCOPED_TRACE("session " + std::to_string(session));
        if (session > 0) {
            Restart();
            Boot(std::nullopt, std::nullopt);
            // The next move of the solution only fits the table as the last session left it, so
            // play waits until the stored match is loaded.
            ASSERT_TRUE(runner->RunUntil([] { return ContinueModeGame::IsMatchLoaded(); }, 5));
            ASSERT_EQ(Stage().dealtPairIndex(), 0);
        }
        for (int k = 0; k < 2; ++k) {
            Play(solution[i++]);
            if (HasFatalFailure()) return;
        }
        // Checked after the moves and not straight after the boot, because it is playing that
        // makes a deal count. A resumed deal taken for a new one would show 2 in the second
        // session.
        EXPECT_EQ(GamesPlayed(), 1);
    }
}

// The game is closed between two moments: the step has been recorded, but the card has not reached
// its new pile. The next start has to show the finished move.
TEST_F(ResumeTest, AQuitWhileTheDroppedCardStillFliesKeepsTheMove) {
    Boot(0, 1);
    const std::vector<ContractCommand> solution = Stage().solitaire->GetSolution();
    std::size_t i = 0;
    // Up to the first move between columns, which is dragged.
    while (i < solution.size() && !(solution[i].action == ContractCommand::State::Move &&
                                    !IsFoundation(RootOf(solution[i].idTo)))) {
        Play(solution[i++]);
        if (HasFatalFailure()) return;
    }
    // If the loop ran to the end, the solution has no move between columns and there is nothing to
    // drag.
    ASSERT_LT(i, solution.size());
    const ContractCommand move = solution[i];
    // Both points are taken before the drag, while the two cards lie still.
    const glm::vec2 from = PointOf(move.idFrom), to = PointOf(move.idTo);
    // A reference to the live list, so the wait below sees the drop's step being added. It belongs
    // to the running game and is not used after the restart.
    const auto& steps = ContinueModeGame::instance->dataUserClickCard.dataCardResumes;
    const std::size_t before = steps.size();
    runner->Drag(from.x, from.y, to.x, to.y, 8);
    // Dropped: the step is taken and the card is on its way.
    ASSERT_TRUE(runner->RunUntil([&] { return steps.size() == before + 1; }, 2));
    // Makes sure the card really is in flight. Had it landed, the test would only cover an
    // ordinary quit.
    ASSERT_TRUE(Table().busy()) << "the card has landed already";
    const auto engine = EngineListing();
    // The player closes the window.
    runner->engine().OnWindowClose();
    runner->RunFrames(1);
    Restart();
    Boot(std::nullopt, std::nullopt);
    ASSERT_TRUE(runner->RunUntil([] { return ContinueModeGame::IsMatchLoaded(); }, 5));
    Settle();
    // The moved card and its target must share a pile root. This holds for a target that is a card
    // as well as for an empty column.
    EXPECT_EQ(RootOf(move.idFrom), RootOf(move.idTo)) << "the move in flight was lost";
    EXPECT_EQ(EngineListing(), engine);
    EXPECT_EQ(View().GetAllCards(), EngineListing());
}

// The kill comes right after a landing, with no orderly shut-down to save anything. Steps and gold
// must both be on the disk by then and must agree with each other.
TEST_F(ResumeTest, AKillAfterALandingKeepsWhatItsMovesEarned) {
    Boot(0, 1);
    const std::vector<ContractCommand> solution = Stage().solitaire->GetSolution();
    const std::int64_t gold = Player().mGold;
    std::size_t i = 0;
    // Up to the first cards paid on the foundations.
    while (i < solution.size() && Player().mGold < gold + 2) {
        Play(solution[i++]);
        if (HasFatalFailure()) return;
    }
    ASSERT_GE(Player().mGold, gold + 2) << "no card reached a foundation";
    const std::int64_t earned = Player().mGold;
    // Taken at the same moment as the gold, so the start after the kill is held to one consistent
    // state: these steps together with this gold.
    const std::size_t steps = ContinueModeGame::instance->dataUserClickCard.dataCardResumes.size();
    Kill();
    Boot(std::nullopt, std::nullopt);
    ASSERT_TRUE(runner->RunUntil([] { return ContinueModeGame::IsMatchLoaded(); }, 5));
    EXPECT_EQ(ContinueModeGame::instance->dataUserClickCard.dataCardResumes.size(), steps);
    EXPECT_EQ(Player().mGold, earned) << "the gold of the stored landings was lost";
    // The resumed table counts those cards as paid: the rest of the deal pays only its own.
    while (i < solution.size()) {
        // The index carries on across the kill. The remaining moves can only be played if the
        // resumed table is exactly the one that was left.
        Play(solution[i++]);
        if (HasFatalFailure()) return;
    }
    EXPECT_TRUE(Stage().solitaire->IsComplete());
}

// With the settings text unreadable the pair index is gone, and the start has to find the pair
// from the stored match. One case leaves it the steps, the other only the layout.
TEST_F(ResumeTest, AMatchWhoseDealPairDoesNotReadIsMatchedToItsPairByItsCards) {
    struct Case {
        const char* name;
        int draw;
        // The stored steps do not read either: only the layout tells the deal.
        bool stepsLost;
    };
    for (const Case& c : {Case{"draw three, by the steps", 3, false},
                          Case{"draw one, by the layout alone", 1, true}}) {
        SCOPED_TRACE(c.name);
        // Not pair 0, so a start that simply fell back to the first pair would fail the checks
        // below.
        constexpr int kPair = 4;
        Boot(kPair, c.draw);
        const std::vector<ContractCommand> solution = Stage().solitaire->GetSolution();
        for (std::size_t i = 0; i < 8; ++i) {
            Play(solution[i]);
            if (HasFatalFailure()) return;
        }
        const auto engine = EngineListing();
        ASSERT_EQ(GamesPlayed(), 1);
        Restart();
        {
            // The settings text that holds the deal pair is cut short on the disk.
            auto prefs = Platform::Preferences::Open(dir.path() / Platform::Preferences::kFileName);
            // The braces close the store before the next Boot() opens the same file.
            ASSERT_TRUE(prefs);
            // The text stops in the middle of its first value, so it does not parse at all. The
            // draw is lost along with the pair, which is why isOneCardSet is checked after the
            // boot as well.
            prefs->SetString(Shell::PlayerPrefAPI::kSettingKey, R"({"settings":{"isSoundSet":)");
            if (c.stepsLost) prefs->SetString(ContinueModeGame::kClickCardKey, "[{\"id\":");
            ASSERT_TRUE(prefs->Flush());
        }
        Boot(std::nullopt, std::nullopt);
        ASSERT_TRUE(runner->RunUntil([] { return ContinueModeGame::IsMatchLoaded(); }, 5));
        Settle();
        EXPECT_EQ(EngineListing(), engine) << "the stored match was not resumed";
        EXPECT_EQ(View().GetAllCards(), EngineListing());
        EXPECT_EQ(Stage().dealtPairIndex(), kPair);
        EXPECT_EQ(Shell::GameSettings::Instance().isOneCardSet, c.draw == 1);
        EXPECT_EQ(Stage().solitaire->GetSolution(), solution) << "Solve would replay another deal";
        // Undo needs the recorded steps. A match recognised by its layout alone comes back with
        // the right cards but nothing to take back.
        EXPECT_EQ(Stage().CheckCanUndoCommands(), !c.stepsLost);
        EXPECT_EQ(GamesPlayed(), 1) << "the resumed match was counted as a new game";
        Restart();
        // The folder is emptied for the next case only after Restart(), since the ending game
        // still writes its saves there.
        for (const auto& f : std::filesystem::directory_iterator(dir.path()))
            std::filesystem::remove_all(f.path());
    }
}

// One bad field of the stored layout used to deal the match afresh although its steps were
// intact: the table is rebuilt from the steps on the deal, undo steps and all. Only when the
// steps are damaged too is the deal dealt afresh, and the player told.
TEST_F(ResumeTest, ADamagedStoredLayoutIsRebuiltFromItsSteps) {
    using Json = nlohmann::ordered_json;
    // `change` the first card of the first column that holds two face-down cards.
    auto firstDown = [](const std::function<void(Json & column)>& change) {
        // Captures `change` by value: the function passed in is a temporary that is gone by the
        // time the returned damage function runs.
        return [change](const std::string& text) {
            Json layout = Json::parse(text);
            for (Json& pile : layout[ContinueModeGame::kLayoutMember]) {
                Json& cards = pile["dataCardResumes"];
                // Column roots run from -105 down to -111, so this bound leaves out the stock at
                // -100. Both leading cards must be face down so that a swap of their ids shows
                // only as a different deal.
                if (pile["id"].get<int>() <= -105 && cards.size() >= 2 &&
                    !cards[0]["isOpen"].get<bool>() && !cards[1]["isOpen"].get<bool>()) {
                    change(cards);
                    return layout.dump();
                }
            }
            // A fatal assertion cannot be used in a function that returns a value. This one
            // records the failure and hands the text back undamaged.
            ADD_FAILURE() << "no column with two face-down cards";
            return text;
        };
    };
    // Half of a JSON text has lost its closing bracket, so it never parses.
    auto cutShort = [](const std::string& text) { return text.substr(0, text.size() / 2); };
    struct Case {
        const char* name;
        std::function<std::string(const std::string&)> damage;
        bool stepsDamaged;
    };
    const Case cases[] = {
        {"a bad card id", firstDown([](Json& cards) { cards[0]["id"] = "x"; }), false},
        {"a bad face-up value", firstDown([](Json& cards) { cards[0]["isOpen"] = 1; }), false},
        {"a truncated layout", cutShort, false},
        // The same cards, two face-down ones dealt the other way round.
        {"a layout of another deal",
         firstDown([](Json& cards) { std::swap(cards[0]["id"], cards[1]["id"]); }), false},
        {"the steps damaged too", cutShort, true},
    };
    constexpr int kPair = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Boot(kPair, 1);
        // The untouched deal, which is what the case with damaged steps has to fall back to.
        const auto dealt = EngineListing();
        const std::vector<ContractCommand> solution = Stage().solitaire->GetSolution();
        std::vector<IDebugCardInfo> beforeLast;
        for (std::size_t i = 0; i < 8; ++i) {
            // Overwritten before each move, so after the loop it holds the table as it was after
            // seven moves, which is where one undo must lead.
            beforeLast = EngineListing();
            Play(solution[i]);
            if (HasFatalFailure()) return;
        }
        const auto table = EngineListing();
        const std::size_t steps =
            ContinueModeGame::instance->dataUserClickCard.dataCardResumes.size();
        // A full copy, because the boot below brings its own player record.
        const Economy::PlayerData before = Player();
        Restart();
        {
            auto prefs = Platform::Preferences::Open(dir.path() / Platform::Preferences::kFileName);
            ASSERT_TRUE(prefs);
            const std::string layout = prefs->GetString(ContinueModeGame::kDataInMatchKey);
            prefs->SetString(ContinueModeGame::kDataInMatchKey, c.damage(layout));
            if (c.stepsDamaged)
                prefs->SetString(ContinueModeGame::kClickCardKey,
                                 cutShort(prefs->GetString(ContinueModeGame::kClickCardKey)));
            ASSERT_TRUE(prefs->Flush());
        }
        Boot(std::nullopt, std::nullopt);
        ASSERT_TRUE(runner->RunUntil([] { return ContinueModeGame::IsMatchLoaded(); }, 5));
        Settle();
        EXPECT_EQ(View().GetAllCards(), EngineListing()) << "the view and the engine disagree";
        EXPECT_EQ(Stage().dealtPairIndex(), kPair) << "the deal itself was lost";
        const auto& kept = ContinueModeGame::instance->dataUserClickCard.dataCardResumes;
        if (c.stepsDamaged) {
            EXPECT_EQ(EngineListing(), dealt) << "not the deal from its start";
            EXPECT_TRUE(kept.empty());
            EXPECT_FALSE(Stage().CheckCanUndoCommands());
        } else {
            EXPECT_EQ(EngineListing(), table) << "the table before the quit was lost";
            EXPECT_EQ(kept.size(), steps) << "undo steps were lost";
            // The steps that rebuild the table were already counted and paid in the first session.
            // Going through them again must not add moves, score, gold or undos.
            EXPECT_EQ(Player().mMoves, before.mMoves);
            EXPECT_EQ(Player().mScore, before.mScore);
            EXPECT_EQ(Player().mGold, before.mGold);
            EXPECT_EQ(Player().mUnDoTime, before.mUnDoTime);
            EXPECT_EQ(GamesPlayed(), 1) << "the resumed match was counted as a new game";
            ASSERT_TRUE(Stage().CheckCanUndoCommands());
            Stage().OnUndoPressed();
            Settle();
            EXPECT_EQ(EngineListing(), beforeLast) << "the undo does not take the last step back";
            EXPECT_EQ(View().GetAllCards(), EngineListing()) << "after the undo";
        }
        Restart();
        {
            auto prefs = Platform::Preferences::Open(dir.path() / Platform::Preferences::kFileName);
            ASSERT_TRUE(prefs);
            // Read after the game has ended, straight from its preferences. Exactly one notice is
            // expected when the match was lost, and none when the steps could repair it.
            const std::vector<std::string> told = Frame::StoredDataNotices::Take(prefs.get());
            if (c.stepsDamaged)
                EXPECT_EQ(told,
                          std::vector<std::string>{Frame::StoredDataNotices::MatchUnreadable()});
            else
                EXPECT_TRUE(told.empty()) << "nothing was lost, yet the player is told";
        }
        for (const auto& f : std::filesystem::directory_iterator(dir.path()))
            std::filesystem::remove_all(f.path());
    }
}

// A hint counts the deal as played although no card has moved, so there is no step to tell the
// next start that the deal was begun. The count has to survive both ways of ending without being
// added to again.
TEST_F(ResumeTest, ADealTouchedButNotMovedIsOneGamePlayedAcrossQuitsAndKills) {
    struct Case {
        const char* end;
        bool kill;
    };
    const Case cases[] = {{"quit", false}, {"kill", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.end);
        Boot(0, 1);
        Settle();
        // An assertion inside a lambda leaves only the lambda, so each call is followed by a
        // HasFatalFailure() check.
        auto hint = [this] {
            const auto at = Middle(ShownUnder(&HUDController::instance->gameObject(), "Hint"));
            ASSERT_TRUE(at) << "no hint button";
            TapAt(*at);
            runner->RunFor(1);
        };
        // A hint moves no card but starts the deal.
        hint();
        if (HasFatalFailure()) return;
        ASSERT_EQ(GamesPlayed(), 1);
        if (c.kill)
            Kill();
        else
            Restart();
        Boot(std::nullopt, std::nullopt);
        Settle();
        ASSERT_EQ(Stage().dealtPairIndex(), 0);
        EXPECT_EQ(GamesPlayed(), 1) << "the count was lost";
        hint();
        if (HasFatalFailure()) return;
        // After the second hint comes a real move, a draw from the stock. Neither may count the
        // resumed deal again.
        Tap(-100);
        Settle();
        EXPECT_EQ(GamesPlayed(), 1) << "the deal was counted again";
        Restart();
        for (const auto& f : std::filesystem::directory_iterator(dir.path()))
            std::filesystem::remove_all(f.path());
    }
}

}  // namespace
