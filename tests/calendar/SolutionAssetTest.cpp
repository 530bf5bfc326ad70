/*
 * Feeds short texts to SolutionAsset and checks how it cuts them into lines and pairs, and how it
 * draws pairs. Two consecutive lines with text make one pair, the deal first and its solution
 * second. DealFile reads the same texts, so both readers are held to one numbering of the pairs,
 * from 0. At is checked by index and Get by repeated draws.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "calendar/DealFile.h"
#include "calendar/SolutionAsset.h"

namespace {

TEST(SolutionAsset, CountsPairsFromTheLinesThatHoldText) {
    struct Case {
        const char* name;
        const char* text;
        // Blank lines count for nothing, and pairs is half of lines rounded down: three lines of
        // text give one pair.
        int lines, pairs;
    };
    for (const Case& c : {
             Case{"CrLfEndedFile", "d1\r\ns1\r\nd2\r\ns2\r\n", 4, 2},
             Case{"NoFinalNewline", "d1\r\ns1\r\nd2\r\ns2", 4, 2},
             Case{"LfOnly", "d1\ns1\n", 2, 1},
             Case{"BlankLinesBetween", "d1\r\n\r\ns1\r\n\n", 2, 1},
             Case{"UnpairedLastLine", "d1\r\ns1\r\nd2\r\n", 3, 1},
             Case{"Empty", "", 0, 0},
             Case{"OnlyNewlines", "\r\n\n\r\n", 0, 0},
         }) {
        const SolutionAsset asset(c.text);
        EXPECT_EQ(asset.LineCount(), c.lines) << c.name;
        EXPECT_EQ(asset.Count(), c.pairs) << c.name;
        // The reader that picks one pair sees the same pairs, and nothing past them.
        const DealFile file(c.text);
        EXPECT_EQ(file.Count(), c.pairs) << c.name;
        for (int k = 0; k < c.pairs; ++k)
            EXPECT_EQ(file.At(k), asset.At(k)) << c.name << " pair " << k;
        // Pairs count from 0, so this index is one past the last; for a text without pairs it is
        // 0.
        EXPECT_FALSE(file.At(c.pairs)) << c.name;
        EXPECT_FALSE(file.At(-1)) << c.name;
    }
}

TEST(SolutionAsset, DropsOnlyTheCarriageReturnThatIsThere) {
    const SolutionAsset crlf("1:1:0:0*x\r\n3:-1:-1\r\n");
    EXPECT_EQ(crlf.At(0), (SolutionAsset::Pair{"1:1:0:0*x", "3:-1:-1"}));
    // Without carriage returns no real character may be cut off.
    const SolutionAsset lf("1:1:0:0*x\n3:-1:-1\n");
    EXPECT_EQ(lf.At(0), (SolutionAsset::Pair{"1:1:0:0*x", "3:-1:-1"}));
}

TEST(SolutionAsset, GetDrawsEveryPairAndFailsOnAFileWithoutOne) {
    SolutionAsset asset("a\r\nb\r\nc\r\nd\r\ne\r\nf\r\n");
    std::set<std::string> deals;
    // If the draws are even, 200 of them miss one of the three pairs with a chance of about 3 *
    // (2/3)^200, so this does not fail by bad luck.
    for (int i = 0; i < 200; ++i) {
        const auto pair = asset.Get();
        ASSERT_TRUE(pair.ok());
        deals.insert(pair.value()[0]);
    }
    EXPECT_EQ(deals, (std::set<std::string>{"a", "c", "e"}));

    // The second text holds half a pair, which must fail just as an empty one does.
    for (const char* text : {"", "only one line\r\n"}) {
        SolutionAsset empty(text);
        const auto pair = empty.Get();
        EXPECT_FALSE(pair.ok());
        EXPECT_FALSE(pair.error().empty());
    }
}

// The day's challenge is drawn with the game's seed: one seed, the same pairs in the same order.
TEST(SolutionAsset, ASeedDrawsTheSamePairsEveryTime) {
    std::string text;
    for (int k = 0; k < 50; ++k)
        text += "deal" + std::to_string(k) + "\r\nsolution\r\n";
    auto draws = [&text](std::uint64_t seed) {
        // A new asset for each call, so that every run of draws starts from the seed and not where
        // the last one stopped.
        SolutionAsset asset(text, seed);
        std::vector<std::string> out;
        for (int i = 0; i < 20; ++i)
            out.push_back(asset.Get().value()[0]);
        return out;
    };
    EXPECT_EQ(draws(11), draws(11));
    EXPECT_NE(draws(11), draws(12));
}

}  // namespace
