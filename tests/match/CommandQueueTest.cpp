/*
 * Runs the match commands, the executor that undoes them, the builder that makes them from a deal
 * and the player that spreads a list over frames. A single recorder takes the place of both
 * receivers and turns their calls into lines of one journal, with e. for the manager interface and
 * v. for the view. Tests compare that journal, so they check the order across the two receivers as
 * well as the arguments. Where a saved match matters, its component is put on a headless engine
 * and takes effect there without being handed to the commands.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "calendar/CalendarParser.h"
#include "calendar/SolutionAsset.h"
#include "engine/Solitaire.h"
#include "match/CommandBuilder.h"
#include "match/CommandExecutor.h"
#include "match/CommandListExecutor.h"
#include "match/CommandListUpdater.h"
#include "match/Commands.h"
#include "match/ContinueModeGame.h"
#include "match/IManagerBaseCommands.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessRunner.h"
#include "platform/storage/Resources.h"
#include "view/IViewBaseCommands.h"

namespace MatchTest {
namespace {

using namespace ManagerUtils;
using Journal = std::vector<std::string>;

// Both receivers of the commands, writing one line per call into a shared journal.
class Recorder final : public IManagerBaseCommands, public IViewBaseCommands {
public:
    explicit Recorder(Journal& j) : journal(&j) {}
    using IManagerBaseCommands::Init;
    void Move(std::int32_t a, std::int32_t b) override { Log("e.Move", a, b); }
    void TurnCard(std::int32_t id) override { Log("e.Turn", id); }
    void ShiftDeck() override { Log("e.Shift"); }
    void UndoShiftDeck() override { Log("e.UndoShift"); }
    void ReverseDeck(bool open) override { Log("e.Reverse", open); }
    void Score(std::int32_t s) override { Log("e.Score", s); }
    void ShowAddScoreAni(std::int32_t where, std::int32_t v) override { Log("e.Ani", where, v); }
    void SetThronCardMove(std::int32_t id, bool m) override { Log("e.Paid", id, m); }
    void SetCommunityCardMove(std::int32_t id, bool m) override { Log("e.Column", id, m); }

    void Init(std::int32_t, std::int32_t, const std::vector<std::int32_t>&,
              const std::vector<std::int32_t>&, const std::vector<SolitaireEngine::Card>&,
              const DealContract&) override {}
    void Restart(const std::vector<std::int32_t>&, std::function<void()>) override {}
    // The back flag is not written as a number but picks the name of the line, so a hint flight of
    // card 1 to -101 reads v.Hint 1 -101 1, the last 1 being anim.
    void MoveCard(std::int32_t id, std::int32_t to, bool anim, bool back) override {
        Log(back ? "v.Hint" : "v.Move", id, to, anim);
    }
    void TurnCard(std::int32_t id, bool open) override { Log("v.Turn", id, open); }
    void ShakeCard(std::int32_t id) override { Log("v.Shake", id); }
    void BlinkCard(std::int32_t id) override { Log("v.Blink", id); }
    void UnblinkAll() override {}
    std::int32_t ShiftDeck(bool forward) override {
        Log("v.Shift", forward);
        return 0;
    }
    void TurnDeck(bool forward) override { Log("v.TurnDeck", forward); }

    Journal* journal;

private:
    // Casts each argument to int before printing, so flags come out as 0 or 1: SetThronCardMove(7,
    // true) becomes e.Paid 7 1.
    template <typename... A>
    void Log(const char* what, A... args) {
        std::string line = what;
        ((line += " " + std::to_string(static_cast<int>(args))), ...);
        journal->push_back(line);
    }
};

TEST(CommandQueue, MisuseIsRefusedWithItsFixedMessage) {
    Journal j;
    Recorder r(j);
    struct Case {
        const char* message;
        std::function<void()> misuse;
    };
    const std::vector<Case> cases = {
        {"Cant execute command already executed",
         [&] {
             MoveCardCommand c(r, 5, -105, -106, false);
             c.execute();
             c.execute();
         }},
        {"Cant undo command not executed yet",
         [&] {
             MoveCardCommand c(r, 5, -105, -106, false);
             c.unexecute();
         }},
        {"no commands found", [] { CommandExecutor().Unexecute(); }},
        {"no next command", [] { CommandListExecutor().ExecuteNext(); }},
        {"Shake can't be unexecuted!",
         [&] {
             ShakeCardCommand c(r, 5);
             c.execute();
             c.unexecute();
         }},
    };
    for (const auto& c : cases) {
        // A new capture for each case, so a message logged by an earlier case cannot satisfy the
        // check below. The refusal must be both thrown and logged.
        PlatformTest::LogCapture log;
        try {
            c.misuse();
            ADD_FAILURE() << "no error for: " << c.message;
        } catch (const std::logic_error& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        EXPECT_TRUE(log.Contains(c.message));
    }
}

TEST(CommandQueue, NestedPairsUndoInExactlyTheReverseOrder) {
    Journal j;
    Recorder r(j);
    auto tree = Pair(Pair(std::make_shared<MoveCardSolitCommand>(r, 7, -101, 20),
                          std::make_shared<TurnCardSolitCommand>(r, 20)),
                     Pair(std::make_shared<ScoringCommand>(r, 1, -101),
                          std::make_shared<SetThronCradCommand>(r, 7)));
    CommandExecutor executor;
    executor.Execute(tree, true);
    EXPECT_EQ(j,
              (Journal{"e.Move 7 -101", "e.Turn 20", "e.Score 1", "e.Ani -101 1", "e.Paid 7 1"}));
    j.clear();
    executor.Unexecute();
    // The undo walks both levels of the tree backwards. The score goes back as -1 without an
    // animation, and card 7 returns to 20, the third argument of its move. The turn reads the same
    // both ways because the call carries no side.
    EXPECT_EQ(j, (Journal{"e.Paid 7 0", "e.Score -1", "e.Turn 20", "e.Move 7 20"}));
    EXPECT_FALSE(executor.HasCommands());
}

TEST(CommandQueue, ExecutorKeepsOnlyUndoableCommandsAndDropsTheSavedStepOnUndo) {
    Platform::HeadlessRunner runner;
    auto& save = runner.engine().CreateObject("save").AddComponent<ContinueModeGame>();
    Journal j;
    Recorder r(j);
    CommandExecutor executor;
    executor.Execute(std::make_shared<ShakeCardCommand>(r, 3), false);
    EXPECT_FALSE(executor.HasCommands());
    // Two saved steps for one kept command: the undo below takes off the later one, -99, and
    // leaves the step of card 3.
    save.AddDataStep(3, -105, 4, false, eCardType::none);
    save.AddDataStep(-99, -99, 1, false, eCardType::none);
    executor.Execute(Pair(std::make_shared<ShiftDeckSolitCommand>(r),
                          std::make_shared<ShiftDeckCommand>(r, true)),
                     true);
    executor.Unexecute();
    ASSERT_EQ(save.dataUserClickCard.dataCardResumes.size(), 1u);
    EXPECT_EQ(save.dataUserClickCard.dataCardResumes[0].id, 3);
    EXPECT_EQ(j.back(), "e.UndoShift");
}

TEST(CommandQueue, ViewMovesWaitWhileASavedMatchIsBeingRebuilt) {
    Platform::HeadlessRunner runner;
    auto& save = runner.engine().CreateObject("save").AddComponent<ContinueModeGame>();
    Journal j;
    Recorder r(j);
    save.SetLoadSuccess(false);
    MoveCardCommand c(r, 9, -105, -106, true);
    // With the load unfinished the view gets no call, yet the command counts as executed. That
    // keeps a second execute refused and lets the step be undone later.
    c.execute();
    EXPECT_TRUE(j.empty());
    EXPECT_TRUE(c.executed);
    EXPECT_THROW(c.execute(), std::logic_error);
    save.SetLoadSuccess(true);
    c.unexecute();
    // The undo alone reaches the view, and it goes to -106, the place the move came from.
    EXPECT_EQ(j, (Journal{"v.Move 9 -106 1"}));
}

// A builder over a real deal, with both halves recorded.
class BuilderTest : public ::testing::Test {
protected:
    Journal j;
    Recorder r{j};
    std::unique_ptr<SolitaireEngine::Solitaire> solitaire;
    std::unique_ptr<CommandBuilder> builder;

    void SetUp() override {
        Platform::Resources resources(SOLITAIRE_ASSETS_DIR);
        SolutionAsset asset(*resources.LoadText("deals/OneCard"));
        // The first entry holds the deck in pair[0] and its solution in pair[1]. A half that does
        // not parse throws from value(), which fails the test before a builder exists.
        const auto pair = asset.At(0);
        solitaire = std::make_unique<SolitaireEngine::Solitaire>(
            CalendarParser::DeckParse(pair[0]).value(),
            CalendarParser::SolutionCommandsParse(pair[1]).value());
        builder = std::make_unique<CommandBuilder>(*solitaire, r, r);
    }
    int Count(const std::string& line) const {
        return static_cast<int>(std::count(j.begin(), j.end(), line));
    }
};

TEST_F(BuilderTest, AStockTapDrawsOneTwoOrThreeCardsAsOneUndoableCommand) {
    struct Case {
        int times;
        int draws;
    };
    // A count outside 1 to 3 falls back to one draw, as 0 and 4 show.
    for (const Case c : {Case{1, 1}, Case{2, 2}, Case{3, 3}, Case{0, 1}, Case{4, 1}}) {
        // Count looks at the whole journal, so the lines of the previous case must go.
        j.clear();
        auto command = builder->CreateShiftDeckCommand(c.times);
        command->execute();
        EXPECT_EQ(Count("e.Shift"), c.draws) << "times " << c.times;
        EXPECT_EQ(Count("v.Shift 1"), c.draws) << "times " << c.times;
        command->unexecute();
        EXPECT_EQ(Count("e.UndoShift"), c.draws) << "times " << c.times;
        EXPECT_EQ(Count("v.Shift 0"), c.draws) << "times " << c.times;
    }
}

TEST_F(BuilderTest, StoredSolutionStepsBecomeCommandsPerDrawMode) {
    using S = SolitaireEngine::ContractCommand::State;
    using SolitaireEngine::ContractCommand;
    struct Case {
        S action;
        bool oneCard;
        std::size_t commands;
        int draws;
    };
    // In one-card mode two draws become two commands of one draw each; otherwise they become one
    // command that draws twice. A recycle is one command without a draw, and Nothing adds no
    // command.
    const std::vector<Case> cases = {
        {S::ShiftDeckOnece, true, 1, 1}, {S::ShiftDeckOnece, false, 1, 1},
        {S::ShiftDeckTwice, true, 2, 2}, {S::ShiftDeckTwice, false, 1, 2},
        {S::ShiftDeckThird, true, 3, 3}, {S::ShiftDeckThird, false, 1, 3},
        {S::ReverseDeck, true, 1, 0},    {S::Nothing, true, 0, 0},
    };
    for (const auto& c : cases) {
        j.clear();
        auto list =
            builder->ConvertContractCommandToICommand({ContractCommand(c.action)}, c.oneCard);
        EXPECT_EQ(list.size(), c.commands) << static_cast<int>(c.action) << " " << c.oneCard;
        for (auto& command : list)
            command->execute();
        EXPECT_EQ(Count("e.Shift"), c.draws) << static_cast<int>(c.action) << " " << c.oneCard;
    }
}

TEST_F(BuilderTest, SolutionMovesCarryNoScore) {
    // Card 14 (the Ace of Hearts) goes to its foundation in the first deal's solution.
    auto list = builder->ConvertContractCommandToICommand(
        {SolitaireEngine::ContractCommand(SolitaireEngine::ContractCommand::State::Move, 14, -101)},
        true);
    ASSERT_EQ(list.size(), 1u);
    list[0]->execute();
    EXPECT_EQ(Count("e.Move 14 -101"), 1);
    // Count matches whole lines, so it would need the exact points; searching for the name catches
    // a score of any size.
    for (const auto& line : j)
        EXPECT_EQ(line.find("e.Score"), std::string::npos) << line;
}

// The list player on the headless engine, its hint flights recorded with their frame numbers.
class ListPlayerTest : public ::testing::Test {
protected:
    // Owns the engine and through it the updater, so it comes before the reference below.
    Platform::HeadlessRunner runner{30};
    CommandListUpdater& updater =
        runner.engine().CreateObject("CommandListUpdater").AddComponent<CommandListUpdater>();
    Journal j;
    Recorder r{j};
    // Frame numbers at which the two callbacks ran: flights gets one for each command, ends one
    // when the list is done.
    std::vector<std::uint64_t> flights, ends;

    std::uint64_t Frame() { return runner.engine().time().frameCount(); }
    void Hand(int count) {
        std::vector<CommandPtr> list;
        for (int i = 0; i < count; ++i)
            list.push_back(std::make_shared<MoveHintCommand>(r, i + 1, -101));
        updater.ExecuteList(
            list, [this] { flights.push_back(Frame()); }, [this] { ends.push_back(Frame()); });
    }
};

TEST_F(ListPlayerTest, TwoFlightsRunTenFramesApartAndTheEndIsReportedOnce) {
    Hand(2);
    runner.RunFrames(60);
    ASSERT_EQ(flights.size(), 2u);
    EXPECT_EQ(flights[0] % 10, 0u);
    EXPECT_EQ(flights[1], flights[0] + 10);
    ASSERT_EQ(ends.size(), 1u);
    // The end comes a full ten frames after the last flight, not with it: flights at 10 and 20
    // would give an end at 30. The rest of the 60 frames would show a second report.
    EXPECT_EQ(ends[0], flights[1] + 10);
    EXPECT_EQ(j, (Journal{"v.Hint 1 -101 1", "v.Hint 2 -101 1"}));
}

TEST_F(ListPlayerTest, APausedListRunsNothingAndReportsNoEndUntilContinued) {
    Hand(1);
    updater.Pause();
    // Forty frames cover four ten-frame beats, so an unpaused list of one would have flown and
    // ended by now.
    runner.RunFrames(40);
    EXPECT_TRUE(flights.empty());
    EXPECT_TRUE(ends.empty());
    updater.Continue();
    runner.RunFrames(30);
    EXPECT_EQ(flights.size(), 1u);
    EXPECT_EQ(ends.size(), 1u);
}

TEST_F(ListPlayerTest, ResetDropsTheRestOfTheList) {
    Hand(5);
    // Stops with two of five commands run; after the reset neither the other three nor the end may
    // follow.
    runner.RunUntil([this] { return flights.size() == 2; }, 5);
    updater.Reset();
    runner.RunFrames(60);
    EXPECT_EQ(flights.size(), 2u);
    EXPECT_TRUE(ends.empty());
    EXPECT_EQ(j.size(), 2u);
}

TEST_F(ListPlayerTest, AnEmptyListNeverReportsAnEnd) {
    // With no command to run, the end callback is not called either, so a caller that waits for it
    // must check for an empty list itself.
    Hand(0);
    runner.RunFrames(40);
    EXPECT_TRUE(ends.empty());
}

}  // namespace
}  // namespace MatchTest
