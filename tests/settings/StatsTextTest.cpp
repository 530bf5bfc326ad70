#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "settings/StatsText.h"

namespace {

// The stored statistics as written, with `row` as the games played.
std::string StoredWithGamesPlayed(const std::string& row) {
    auto doc = nlohmann::ordered_json::parse(Shell::StatsText::Text(Shell::StatsText::ResetRows()));
    doc["gamesPlayedData"] = R"({"private_ad":)" + row + "}";
    return doc.dump();
}

// A counter of 1e300 was an undefined conversion and 2^32 + 3 wrapped into 3: a counter that is
// no whole number of its range takes its reset value, and a row that is no row of six is
// unreadable on its own.
TEST(StatsTextTest, ACounterBeyondItsRangeTakesItsResetValue) {
    const struct {
        const char* row;
        int first;  // the first game type's games played as read
        int fixed;
        bool unreadable;
    } cases[] = {
        {"[1,2,3,4,5,6]", 1, 0, false},
        {"[1073741823,0,0,0,0,0]", 1073741823, 0, false},
        {"[2147483647,-2147483648,0,0,0,0]", 0, 2, false},
        {"[1e300,0,0,0,0,0]", 0, 1, false},
        {"[4294967299,0,0,0,0,0]", 0, 1, false},
        {"[-2147483649,0,0,0,0,0]", 0, 1, false},
        {"[18446744073709551615,0,0,0,0,0]", 0, 1, false},
        {"[1.5,0,0,0,0,0]", 0, 1, false},
        {R"(["5",0,0,0,0,0])", 0, 1, false},
        {"[1,2,3]", 0, 0, true},
        {R"("six")", 0, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        const auto read = Shell::StatsText::Read(StoredWithGamesPlayed(c.row));
        EXPECT_EQ(read.rows[4][0], c.first);
        EXPECT_EQ(read.fixed, c.fixed);
        EXPECT_EQ(read.unreadable, c.unreadable);
        EXPECT_EQ(read.error.empty(), !c.unreadable);
        // The other rows are taken whatever became of this one.
        EXPECT_EQ(read.rows[0], Shell::StatsText::ResetRows()[0]);
    }
}

}  // namespace
