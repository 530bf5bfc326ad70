#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace Shell {

// The stored form of the play statistics ("StatsGame"): one JSON object whose members, in
// kMembers order, each hold the compact JSON text {"private_ad":[six counters]} of one counter's
// row (one counter per game type).
class StatsText {
public:
    static constexpr int kGameTypes = 6;
    using Row = std::array<std::int32_t, kGameTypes>;
    static constexpr std::array<const char*, 11> kMembers{"movesData",
                                                          "topScoreData",
                                                          "mUnDoTimeData",
                                                          "mMagicBanData",
                                                          "gamesPlayedData",
                                                          "gamesWonData",
                                                          "winRateData",
                                                          "shortestTimeData",
                                                          "currentWinningStreakData",
                                                          "currentLosingStreakData",
                                                          "maxWinningStreakData"};
    using Rows = std::array<Row, kMembers.size()>;

    // What a stored counter may hold, by member: the range play can give it and the value one
    // outside the range becomes (its reset value).
    struct Range {
        std::int32_t min, max, fallback;
    };
    static const std::array<Range, kMembers.size()> kRanges;

    // A stored text as read: every row, each counter checked against its member's range (a
    // counter outside it takes the reset value and counts in `fixed`; wins above games played
    // are cut to the games played), a row that does not read at all takes its reset values and
    // sets `unreadable` (so does a text that is no object at all, with every row reset).
    struct Reading {
        Rows rows{};
        bool unreadable = false;
        int fixed = 0;
        std::string error;
    };

    // Every row at its reset value.
    static Rows ResetRows();
    // One row's text.
    static std::string RowText(const Row& row);
    // The whole text of `rows`, members in kMembers order.
    static std::string Text(const Rows& rows);
    // Reads a stored text; one damaged row costs only its own counters.
    static Reading Read(const std::string& text);
};

}  // namespace Shell
