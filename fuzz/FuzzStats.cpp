// The stored statistics: the counters ("StatsGame") and the daily chart ("StatsDaily"). Any text
// is read into counters inside their ranges that store and read back the same; the chart reads
// any text into thirty days and counts the next deal on today's.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "platform/storage/StoredNumber.h"
#include "settings/StatsHistory.h"
#include "settings/StatsText.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::Quiet();
    FuzzSupport::MemoryPreferences();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    // Whatever is read stores and reads back the same, with nothing left to repair.
    const Shell::StatsText::Reading read = Shell::StatsText::Read(text);
    if (read.unreadable == read.error.empty()) std::abort();
    const Shell::StatsText::Reading again =
        Shell::StatsText::Read(Shell::StatsText::Text(read.rows));
    if (again.unreadable || again.fixed != 0 || again.rows != read.rows) std::abort();

    Platform::Preferences& prefs = FuzzSupport::MemoryPreferences();
    if (!prefs.SetString(Shell::StatsHistory::kKey, text)) std::abort();
    Platform::LocalDateTime today;
    today.year = 2026, today.month = 3, today.day = 1;
    const auto before = Shell::StatsHistory::LastDays(prefs, today);
    if (before.size() != Shell::StatsHistory::kDays) std::abort();
    Shell::StatsHistory::AddPlayed(prefs, today);
    Shell::StatsHistory::AddWon(prefs, today);
    const auto after = Shell::StatsHistory::LastDays(prefs, today);
    if (after.size() != Shell::StatsHistory::kDays) std::abort();
    const auto& was = before.back();
    const auto& now = after.back();
    if (now.year != 2026 || now.month != 3 || now.day != 1) std::abort();
    // Today's counts go up by one each, unless they had no room left in what is read back.
    constexpr int most = static_cast<int>(Platform::kStoredCountMax);
    if (now.played != (was.played < most ? was.played + 1 : most) ||
        now.won != (was.won < most ? was.won + 1 : most))
        std::abort();
    return 0;
}
