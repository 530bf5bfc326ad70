#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "calendar/CalendarParser.h"
#include "calendar/SolutionAsset.h"
#include "engine/DealGrade.h"
#include "engine/SolutionVerifier.h"
#include "engine/Solver.h"

namespace {

using SolitaireEngine::DealGrade;

constexpr int kAnyRecycles = SolitaireEngine::Solver::UNLIMITED_RECYCLES;

struct DealFile {
    std::string name;
    bool oneCard;
    int recycleLimit;
    // Graded files only: the grade every deal of the file must rate as.
    std::optional<DealGrade> grade;
};

// GoogleTest finds this function by the type's namespace and prints the file name for a failing
// parameter instead of the bytes of the struct.
void PrintTo(const DealFile& file, std::ostream* os) {
    *os << file.name;
}

// Binary mode keeps the "\r\n" that the tests look for on every platform. A file that cannot be
// opened gives an empty string, so the caller has to check for that.
std::string Read(const std::string& name) {
    const std::string path = std::string(SOLITAIRE_ASSETS_DIR) + "/deals/" + name;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<DealFile> ShippedFiles() {
    // The daily challenge's files: no solution turns the stock over, so the day's deal has its
    // replay under every scoring, cumulative Vegas included.
    std::vector<DealFile> files = {{"OneCard.txt", true, 0, std::nullopt},
                                   {"ThreeCards.txt", false, 0, std::nullopt}};
    for (bool oneCard : {true, false})
        for (int limit : {0, 2, kAnyRecycles})
            for (DealGrade grade : {DealGrade::Easy, DealGrade::Medium, DealGrade::Hard})
                files.push_back({std::string(oneCard ? "OneCard" : "ThreeCards") + "-Recycle" +
                                     (limit < 0 ? "Any" : std::to_string(limit)) + "-" +
                                     std::string(SolitaireEngine::DealGradeName(grade)) + ".txt",
                                 oneCard, limit, grade});
    return files;
}

std::vector<DealFile> GradedFiles() {
    std::vector<DealFile> files = ShippedFiles();
    // Drops the files without a grade, which is what lets the graded suite read *file.grade
    // unchecked.
    std::erase_if(files, [](const DealFile& f) { return !f.grade; });
    return files;
}

// GoogleTest takes only letters, digits and underscores in a parameter's name, so ".txt" is cut
// off and each dash replaced: "OneCard-Recycle0-" becomes "OneCard_Recycle0_".
std::string TestName(const DealFile& file) {
    std::string name = file.name.substr(0, file.name.size() - 4);
    for (char& c : name)
        if (c == '-') c = '_';
    return name;
}

// Two types only because a suite is bound to its fixture class, and each needs its own list of
// files.
class ShippedDealFile : public ::testing::TestWithParam<DealFile> {};
class GradedDealFile : public ::testing::TestWithParam<DealFile> {};

TEST_P(ShippedDealFile, EveryPairReplaysToAWinWithinItsRecycleLimit) {
    const DealFile& file = GetParam();
    const std::string content = Read(file.name);

    // The exact file form: every line ended by "\r\n", so (lines - 1) div 2 counts the pairs
    // for a reader that splits at "\n" and drops each line's last character.
    ASSERT_FALSE(content.empty()) << "missing " << file.name;
    EXPECT_EQ(content.back(), '\n');
    std::size_t lineFeeds = 0;
    for (std::size_t i = 0; i < content.size(); ++i) {
        if (content[i] != '\n') continue;
        ++lineFeeds;
        ASSERT_TRUE(i > 0 && content[i - 1] == '\r') << "line " << lineFeeds << " lacks its \\r";
    }

    const SolutionAsset asset(content);
    // The asset counts lines that hold text, so equal numbers also show that the file has no blank
    // line.
    EXPECT_EQ(asset.LineCount(), static_cast<int>(lineFeeds));
    EXPECT_EQ(asset.LineCount() % 2, 0);
    // Each graded file holds at least 700 deals, each draw mode's daily file 2,000.
    EXPECT_GE(asset.Count(), file.grade ? 700 : 2000);
    for (int k = 0; k < asset.Count(); ++k) {
        const auto pair = asset.At(k);
        const auto checked =
            CalendarParser::PairParse(pair[0], pair[1], file.oneCard, file.recycleLimit);
        ASSERT_TRUE(checked.ok()) << "pair " << k + 1 << ": " << checked.error();
    }
}

// The rater is deterministic, so a sample of each graded file must rate exactly as its grade,
// and the sample's mean must lie in the grade's band.
TEST_P(GradedDealFile, ASampleRatesAsTheFilesGrade) {
    const DealFile& file = GetParam();
    const SolutionAsset asset(Read(file.name));
    // Without a deal the mean below would be 0 / 0.
    ASSERT_GT(asset.Count(), 0);
    constexpr int kStep = 50;
    double sum = 0;
    int rated = 0;
    // Takes pairs 1, 51, 101 and so on, so a file of 700 pairs gives 14 samples.
    for (int k = 0; k < asset.Count(); k += kStep) {
        const auto deck = CalendarParser::DeckParse(asset.At(k)[0]);
        ASSERT_TRUE(deck.ok());
        const double rate = SolitaireEngine::GreedyWinRate(
            deck.value(), file.oneCard, file.recycleLimit, SolitaireEngine::GreedyRater::PLAYS,
            SolitaireEngine::GreedyRater::SEED);
        EXPECT_EQ(SolitaireEngine::GradeOfWinRate(rate), *file.grade)
            << "pair " << k + 1 << " rates " << rate;
        sum += rate;
        ++rated;
    }
    const double mean = sum / rated;
    // Medium deals have no bound on their mean here; the check of each deal above is what holds
    // them to their grade.
    if (*file.grade == DealGrade::Easy) {
        EXPECT_GE(mean, SolitaireEngine::DealGradeBands::EASY_AT_LEAST);
    } else if (*file.grade == DealGrade::Hard) {
        EXPECT_LE(mean, SolitaireEngine::DealGradeBands::HARD_AT_MOST);
    }
}

// What a file's stored solutions measure: their mean length and the greedy rater's mean rate
// over every `step`-th deal.
struct Measures {
    double length = 0;
    double rate = 0;
};

Measures Measure(const DealFile& file, int step) {
    const SolutionAsset asset(Read(file.name));
    Measures m;
    int lengths = 0;
    int rated = 0;
    for (int k = 0; k < asset.Count(); ++k) {
        const auto pair = asset.At(k);
        const auto deck = CalendarParser::DeckParse(pair[0]);
        const auto solution = CalendarParser::SolutionCommandsParse(pair[1]);
        if (!deck || !solution) continue;
        m.length +=
            SolitaireEngine::VerifySolution(deck.value(), solution.value(), file.oneCard).length;
        ++lengths;
        if (k % step != 0) continue;
        m.rate += SolitaireEngine::GreedyWinRate(deck.value(), file.oneCard, file.recycleLimit,
                                                 SolitaireEngine::GreedyRater::PLAYS,
                                                 SolitaireEngine::GreedyRater::SEED);
        ++rated;
    }
    m.length /= lengths ? lengths : 1;
    m.rate /= rated ? rated : 1;
    return m;
}

// The grades follow the greedy player's rate, and a Hard deal is no easier than a random
// winnable one (the daily challenge's deals, made without a recycle) by either measure: the
// greedy player wins it no more often, and its near-shortest solution is no shorter. Drawing
// three without a recycle nearly every winnable deal is one greedy play never wins, so the two
// means lie within the samples' noise there: one command in a hundred is allowed for it.
TEST(GradedDealFiles, HardIsNoEasierThanARandomWinnableDeal) {
    const std::vector<DealFile> files = GradedFiles();
    constexpr int kStep = 25;
    for (std::size_t at = 0; at + 2 < files.size(); at += 3) {
        const DealFile& hardFile = files[at + 2];
        SCOPED_TRACE(hardFile.name);
        const Measures easy = Measure(files[at], kStep);
        const Measures medium = Measure(files[at + 1], kStep);
        const Measures hard = Measure(hardFile, kStep);
        EXPECT_GT(easy.rate, medium.rate);
        EXPECT_GT(medium.rate, hard.rate);
        if (hardFile.recycleLimit != 0) continue;
        const Measures random = Measure(ShippedFiles()[hardFile.oneCard ? 0 : 1], kStep);
        EXPECT_LE(hard.rate, random.rate);
        EXPECT_GE(hard.length, random.length * 0.99);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, ShippedDealFile, ::testing::ValuesIn(ShippedFiles()),
                         [](const auto& info) { return TestName(info.param); });
INSTANTIATE_TEST_SUITE_P(Files, GradedDealFile, ::testing::ValuesIn(GradedFiles()),
                         [](const auto& info) { return TestName(info.param); });

}  // namespace
