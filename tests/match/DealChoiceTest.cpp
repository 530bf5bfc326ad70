// Which deal file a new deal is drawn from, what happens when that file cannot serve, and which
// stored solutions may be replayed.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "MatchFixture.h"
#include "calendar/DealFile.h"
#include "engine/SolutionVerifier.h"
#include "match/DealChoice.h"

namespace MatchTest {
namespace {

using Grade = Shell::GameSettings::DealGrade;

// The six rows cover each scoring mode once with each draw mode, and each grade twice. Standard
// scoring gives the limit -1, which the file name spells RecycleAny, Vegas gives 2 and cumulative
// Vegas 0, whichever draw mode is set.
TEST(DealChoice, TheModeAndGradePickTheFile) {
    struct Case {
        bool standard, vegas, cumulative, oneCard;
        Grade grade;
        int limit;
        const char* path;
    };
    const std::vector<Case> cases = {
        {true, false, false, true, Grade::Medium, -1, "deals/OneCard-RecycleAny-Medium"},
        {false, true, false, true, Grade::Easy, 2, "deals/OneCard-Recycle2-Easy"},
        {false, false, true, true, Grade::Hard, 0, "deals/OneCard-Recycle0-Hard"},
        {false, false, true, false, Grade::Medium, 0, "deals/ThreeCards-Recycle0-Medium"},
        {false, true, false, false, Grade::Hard, 2, "deals/ThreeCards-Recycle2-Hard"},
        {true, false, false, false, Grade::Easy, -1, "deals/ThreeCards-RecycleAny-Easy"},
    };
    for (const Case& c : cases) {
        // A fresh settings object per row, so no flag is carried over from the row before; the
        // four flags and the grade are then written out in full.
        Shell::GameSettings s;
        s.isStandardSet = c.standard;
        s.isVegasSet = c.vegas;
        s.isCumulativeVegasSet = c.cumulative;
        s.isOneCardSet = c.oneCard;
        s.SetDealGrade(c.grade);
        EXPECT_EQ(ManagerUtils::RecycleLimit(s), c.limit) << c.path;
        EXPECT_EQ(ManagerUtils::DealFilePath(s), c.path);
        // Every file the game can ask for is shipped.
        EXPECT_TRUE(Platform::Resources(SOLITAIRE_ASSETS_DIR).Exists(c.path)) << c.path;
    }
    EXPECT_EQ(Shell::GameSettings().GetDealGrade(), Grade::Medium) << "the default grade";
}

TEST_F(MatchFixture, TheGradeSettingChoosesTheFileANewDealComesFrom) {
    for (Grade grade : {Grade::Easy, Grade::Medium, Grade::Hard}) {
        SCOPED_TRACE(std::string(SolitaireEngine::DealGradeName(grade)));
        settings().SetDealGrade(grade);
        // Pair indexes count from 0 while the deal number kept in the settings counts from 1, so
        // asking for pair 4 must leave index 4 and number 5. The grade is stored beside the
        // number, because the same number in another grade's file is another deal.
        DealPair(4);
        const auto text = resources.LoadText(ManagerUtils::DealFilePath(settings()));
        ASSERT_TRUE(text);
        EXPECT_EQ(settings().calendarData, DealFile(*text).At(4));
        EXPECT_EQ(sm.dealtPairIndex(), 4);
        EXPECT_EQ(settings().dealNumber, 5);
        EXPECT_EQ(settings().dealNumberGrade, grade);
    }
}

// A deal file that cannot serve a deal left the table empty for good.
class BadDealFile : public MatchFixture {
protected:
    // The process id is part of the name, so test processes running side by side do not delete
    // each other's files.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("bad-deals-" + std::to_string(::getpid()));
    std::unique_ptr<Platform::Resources> files;

    // What an earlier process with the same id may have left is removed first. From here on sm
    // reads deals from this directory, which starts without a deal file, while the fixture's own
    // resources still read the shipped ones; that is where the tests take their good pairs.
    BadDealFile() {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "deals");
        files = std::make_unique<Platform::Resources>(dir);
        sm.SetResources(files.get());
    }
    ~BadDealFile() override { std::filesystem::remove_all(dir); }

    // The file name follows the settings at the moment of the call, plus the .txt that
    // DealFilePath leaves out. Binary mode keeps the \r\n line ends as given, and truncation drops
    // what an earlier call wrote.
    void Write(const std::string& text) {
        std::ofstream out(dir / (ManagerUtils::DealFilePath(settings()) + ".txt"),
                          std::ios::binary | std::ios::trunc);
        out << text;
    }
};

TEST_F(BadDealFile, ADealFileWithoutAPlayablePairFallsBackToTheBuiltInGenerator) {
    const auto good = SolutionAsset(*resources.LoadText("deals/OneCard-RecycleAny-Medium")).At(0);
    // Cut at the first '*' from character 240 on, so the line ends between two entries: what
    // remains is well formed but too short for a deal.
    std::string shortDeal = good[0].substr(0, good[0].find('*', 30 * 8));
    auto cut = good[1];
    // Dropping everything from the last '*' on removes the end of the solution. The commands left
    // can still be read, but they do not finish the deal.
    cut.resize(cut.rfind('*'));
    struct Case {
        const char* name;
        std::optional<std::string> text;  // nullopt: no file at all
    };
    const std::vector<Case> cases = {
        {"NoFile", std::nullopt},
        {"Empty", std::string()},
        {"Garbage", std::string("\x01\x02 not a deal\r\n\xff\xfe\r\n")},
        {"OneLine", good[0] + "\r\n"},
        {"ShortDealLine", shortDeal + "\r\n" + good[1] + "\r\n"},
        {"SolutionThatDoesNotWin", good[0] + "\r\n" + cut + "\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The file of the previous row goes first, so a row without text really runs with no file.
        std::filesystem::remove(dir / (ManagerUtils::DealFilePath(settings()) + ".txt"));
        if (c.text) Write(*c.text);
        // A new capture per row, so a message logged for an earlier row cannot satisfy this one.
        PlatformTest::LogCapture seen;
        DealPair(0);
        EXPECT_TRUE(seen.Contains("dealing one made by the built-in generator"));
        // A generated deal has no place in a file: the index is empty and the number is 0, which
        // no file deal has since those start at 1.
        EXPECT_FALSE(sm.dealtPairIndex());
        EXPECT_EQ(settings().dealNumber, 0);
        // The generated pair is stored as the same two strings a file would give. Parsing them
        // again with the limit -1, the one of standard scoring, must yield the solution the engine
        // holds.
        const auto checked = CalendarParser::PairParse(settings().calendarData[0],
                                                       settings().calendarData[1], true, -1);
        ASSERT_TRUE(checked.ok()) << checked.error();
        EXPECT_EQ(engine().GetSolution(), checked.value().solution);
        ExpectAgree("after the generated deal");
    }
}

TEST_F(BadDealFile, ABadPairIsPassedOverForAPlayableOne) {
    const auto good = SolutionAsset(*resources.LoadText("deals/OneCard-RecycleAny-Medium")).At(0);
    // Two lines make one pair, so the first two lines are pair 0 and the good lines are pair 1.
    // The index expected below is that of the pair really dealt, not of the one asked for.
    Write("1:1:0:0\r\n1:1:-101\r\n" + good[0] + "\r\n" + good[1] + "\r\n");
    // Pair 0 is asked for; it is not playable, so the only good pair comes instead.
    DealPair(0);
    EXPECT_EQ(settings().calendarData, good);
    EXPECT_EQ(sm.dealtPairIndex(), 1);
}

TEST_F(BadDealFile, AResumedDealKeepsItsNumberWithoutReadingTheFile) {
    const auto good = SolutionAsset(*resources.LoadText("deals/OneCard-RecycleAny-Medium")).At(6);
    // Number 7 stands for index 6, the pair taken from the shipped file above. No deal file was
    // written for this test, so a lookup would show up in the log.
    settings().dealNumber = 7;
    PlatformTest::LogCapture seen;
    Deal(good[0], good[1]);
    EXPECT_EQ(sm.dealtPairIndex(), 6);
    EXPECT_FALSE(seen.Contains("Asset can't found")) << "the missing file was looked for";
    EXPECT_EQ(engine().GetSolution().size(),
              CalendarParser::SolutionCommandsParse(good[1]).value().size());
}

// A stored solution that does not win its deal, or needs more recycles than the scoring in
// force allows, was replayed as it was: cards left on the table, or a forbidden recycle.
TEST_F(MatchFixture, AStoredSolutionThatDoesNotFitIsNeverReplayed) {
    // A standard deal whose solution turns the stock over.
    const auto text = *resources.LoadText("deals/OneCard-RecycleAny-Medium");
    const SolutionAsset asset(text);
    int k = 0;
    for (;; ++k) {
        // Ends the search with a failure once the file is used up, before At is called with an
        // index past its end.
        ASSERT_LT(k, asset.Count()) << "no deal of the file recycles";
        const auto deck = CalendarParser::DeckParse(asset.At(k)[0]);
        const auto solution = CalendarParser::SolutionCommandsParse(asset.At(k)[1]);
        // One recycle is enough: the cumulative Vegas limit is 0, so the same solution fits
        // standard scoring and breaks the cumulative one.
        if (SolitaireEngine::VerifySolution(deck.value(), solution.value(), true).recycles > 0)
            break;
    }
    const auto pair = asset.At(k);
    auto cut = pair[1];
    cut.resize(cut.rfind('*'));
    struct Case {
        const char* name;
        bool cumulative;
        std::string solution;
        bool kept;
    };
    // The first two rows differ only in the scoring, the first and the last only in the solution,
    // so each refusal has a single cause.
    const std::vector<Case> cases = {
        {"FitsStandard", false, pair[1], true},
        {"TooManyRecyclesForCumulativeVegas", true, pair[1], false},
        {"DoesNotWin", false, cut, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings().isStandardSet = !c.cumulative;
        settings().isCumulativeVegasSet = c.cumulative;
        PlatformTest::LogCapture seen;
        Deal(pair[0], c.solution);
        EXPECT_EQ(engine().GetStartingCards(), CalendarParser::DeckParse(pair[0]).value())
            << "the deal itself is played";
        // A refused solution leaves the engine with an empty one. The deal goes ahead without a
        // replay instead of being swapped for another.
        EXPECT_EQ(engine().GetSolution().empty(), !c.kept);
        EXPECT_EQ(seen.Contains("the deal has no replay"), !c.kept);
    }

    // Dealt under standard scoring, then the scoring turns to cumulative Vegas: the replay
    // would recycle where no recycle is allowed, so it does not start.
    settings().isStandardSet = true;
    settings().isCumulativeVegasSet = false;
    Deal(pair[0], pair[1]);
    // The solution must have been accepted at the deal; otherwise the refusal below would prove
    // nothing about the check made when the replay is asked for.
    ASSERT_FALSE(engine().GetSolution().empty());
    settings().isStandardSet = false;
    settings().isCumulativeVegasSet = true;
    PlatformTest::LogCapture seen;
    sm.OnSolutionPressed();
    // Two seconds are longer than a replay takes to begin, so one that had been accepted would be
    // running by now.
    runner.RunFor(2);
    EXPECT_FALSE(sm.IsSolutionPlaying());
    EXPECT_FALSE(settings().isSolutionMode);
    EXPECT_EQ(settings().countDeckTurn, 0);
    EXPECT_TRUE(seen.Contains("needs more recycles than the scoring allows"));
}

}  // namespace
}  // namespace MatchTest
