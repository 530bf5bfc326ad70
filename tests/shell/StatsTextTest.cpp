#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "shell/StatsText.h"

namespace {

// The stored statistics as written, with `row` as the games played.
std::string StoredWithGamesPlayed(const std::string& row) {
    auto doc = nlohmann::ordered_json::parse(Shell::StatsText::Text({}));
    doc["gamesPlayedData"] = R"({"private_ad":)" + row + "}";
    return doc.dump();
}

// A counter of 1e300 was an undefined conversion and 2^32 + 3 wrapped into 3: a counter that is
// no whole number of its range makes the text unreadable, as any other damage does.
TEST(StatsTextTest, ACounterBeyondItsRangeMakesTheTextUnreadable) {
    const struct {
        const char* row;
        std::optional<int> first;  // the first game type's count, when readable
    } cases[] = {
        {"[1,2,3,4,5,6]", 1},
        {"[2147483647,-2147483648,0,0,0,0]", 2147483647},
        {"[1e300,0,0,0,0,0]", std::nullopt},
        {"[4294967299,0,0,0,0,0]", std::nullopt},
        {"[2147483648,0,0,0,0,0]", std::nullopt},
        {"[-2147483649,0,0,0,0,0]", std::nullopt},
        {"[18446744073709551615,0,0,0,0,0]", std::nullopt},
        {"[1.5,0,0,0,0,0]", std::nullopt},
        {R"(["5",0,0,0,0,0])", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        std::string error;
        const auto rows = Shell::StatsText::Parse(StoredWithGamesPlayed(c.row), &error);
        ASSERT_EQ(rows.has_value(), c.first.has_value()) << error;
        if (rows) {
            EXPECT_EQ((*rows)[4][0], *c.first);
        } else {
            EXPECT_FALSE(error.empty());
        }
    }
}

}  // namespace
