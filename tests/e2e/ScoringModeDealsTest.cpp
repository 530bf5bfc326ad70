// Deals under the Vegas scorings on the booted game: the deal comes from the file of the mode's
// recycle limit, its stored solution wins it through taps and drags without a refused recycle,
// and the solution replay keeps to the limit as well.
#include <gtest/gtest.h>

#include <algorithm>

#include "BootedTable.h"
#include "calendar/DealFile.h"
#include "match/DealChoice.h"
#include "platform/storage/Resources.h"

namespace {

using E2ETest::BootedTable;

struct ModeCase {
    const char* name;
    bool vegas;
    bool cumulative;
    int draw;
    int limit;
};
void PrintTo(const ModeCase& m, std::ostream* os) {
    *os << m.name;
}

class ScoringModeDealsTest : public BootedTable, public ::testing::WithParamInterface<ModeCase> {
protected:
    static Shell::GameSettings& Settings() { return Shell::GameSettings::Instance(); }

    // As after a change of scoring in the settings: the next deal is pair `pair` of the mode's
    // file.
    void SwitchAndDeal(const ModeCase& m, int pair) {
        auto& s = Settings();
        s.isStandardSet = false;
        s.isVegasSet = m.vegas;
        s.isCumulativeVegasSet = m.cumulative;
        s.calendarData = {"", ""};
        Stage().SetNextDealPair(pair);
        Stage().OnNewGame();
        ASSERT_TRUE(runner->RunUntil(
            [pair] {
                return Stage().dealtPairIndex() == pair && Table().ready() && !Table().busy();
            },
            10))
            << "deal " << pair << " did not come";
        ASSERT_EQ(ManagerUtils::RecycleLimit(s), m.limit);
        const Platform::Resources resources(SOLITAIRE_ASSETS_DIR);
        const auto text = resources.LoadText(ManagerUtils::DealFilePath(s));
        ASSERT_TRUE(text);
        EXPECT_EQ(s.calendarData, DealFile(*text).At(pair)) << "not the pair of the mode's file";
    }
};

TEST_P(ScoringModeDealsTest, ADealOfTheModesFileIsWonByItsSolutionWithinTheRecycleLimit) {
    const ModeCase& m = GetParam();
    Boot(0, m.draw);
    SwitchAndDeal(m, 3);
    if (HasFatalFailure()) return;
    const int winsBefore = wins;
    PlayTheSolution();
    if (HasFatalFailure()) return;
    EXPECT_LE(Settings().countDeckTurn, m.limit);
    runner->RunFor(0.7);
    EXPECT_EQ(wins, winsBefore + 1);
}

TEST_P(ScoringModeDealsTest, TheSolutionReplayWinsWithoutBreakingTheRecycleLimit) {
    const ModeCase& m = GetParam();
    Boot(0, m.draw);
    SwitchAndDeal(m, 5);
    if (HasFatalFailure()) return;
    Stage().OnSolutionPressed();
    int most = 0;
    ASSERT_TRUE(runner->RunUntil(
        [&most] {
            most = std::max(most, Settings().countDeckTurn);
            return Stage().GetSolitaire()->IsComplete() && !Table().busy();
        },
        600))
        << "the replay did not win the deal";
    EXPECT_LE(most, m.limit);
}

INSTANTIATE_TEST_SUITE_P(Modes, ScoringModeDealsTest,
                         ::testing::Values(ModeCase{"CumulativeVegasDrawOne", false, true, 1, 0},
                                           ModeCase{"CumulativeVegasDrawThree", false, true, 3, 0},
                                           ModeCase{"VegasDrawThree", true, false, 3, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
