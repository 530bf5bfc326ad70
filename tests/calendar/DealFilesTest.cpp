#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "calendar/CalendarParser.h"
#include "calendar/SolutionAsset.h"
#include "engine/SolutionVerifier.h"

namespace {

struct DealFile {
    const char* name;
    bool oneCard;
};

class ShippedDealFile : public ::testing::TestWithParam<DealFile> {};

TEST_P(ShippedDealFile, EveryPairReplaysToAWin) {
    const DealFile& file = GetParam();
    const std::string path = std::string(SOLITAIRE_ASSETS_DIR) + "/deals/" + file.name;
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << "missing " << path;
    std::ostringstream text;
    text << in.rdbuf();
    const std::string content = text.str();

    // The exact file form: every line ended by "\r\n", so (lines - 1) div 2 counts the pairs
    // for a reader that splits at "\n" and drops each line's last character.
    ASSERT_FALSE(content.empty());
    EXPECT_EQ(content.back(), '\n');
    std::size_t lineFeeds = 0;
    for (std::size_t i = 0; i < content.size(); ++i) {
        if (content[i] != '\n') continue;
        ++lineFeeds;
        ASSERT_TRUE(i > 0 && content[i - 1] == '\r') << "line " << lineFeeds << " lacks its \\r";
    }

    const SolutionAsset asset(content);
    EXPECT_EQ(asset.LineCount(), static_cast<int>(lineFeeds));
    EXPECT_EQ(asset.LineCount() % 2, 0);
    EXPECT_GE(asset.Count(), 2000);
    for (int k = 0; k < asset.Count(); ++k) {
        const auto pair = asset.At(k);
        const auto deck = CalendarParser::DeckParse(pair[0]);
        ASSERT_TRUE(deck.ok()) << "pair " << k + 1 << ": " << deck.error();
        ASSERT_EQ(deck.value().size(), 52u);
        const auto solution = CalendarParser::SolutionCommandsParse(pair[1]);
        ASSERT_TRUE(solution.ok()) << "pair " << k + 1 << ": " << solution.error();
        const auto report =
            SolitaireEngine::VerifySolution(deck.value(), solution.value(), file.oneCard);
        ASSERT_TRUE(report.ok) << "pair " << k + 1 << ": " << report.error;
    }
}

INSTANTIATE_TEST_SUITE_P(Files, ShippedDealFile,
                         ::testing::Values(DealFile{"OneCard.txt", true},
                                           DealFile{"ThreeCards.txt", false}),
                         [](const auto& info) {
                             return info.param.oneCard ? "OneCard" : "ThreeCards";
                         });

}  // namespace
