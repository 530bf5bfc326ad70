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

    // One row's text.
    static std::string RowText(const Row& row);
    // The whole text of `rows`, members in kMembers order.
    static std::string Text(const Rows& rows);
    // Every row of a stored text, or nullopt with the reason in `error` when any of it cannot
    // be read: all or nothing, so a damaged text changes no counter.
    static std::optional<Rows> Parse(const std::string& text, std::string* error = nullptr);
};

}  // namespace Shell
