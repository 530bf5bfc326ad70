/*
 * Turns dates into preference keys and reads, writes and sums the daily challenge through them. A
 * win goes from SaveMedalCurrentMonth through IsDayDeal, which needs the deal that GetDayChallenge
 * stored, to RecordDayWin, which loads the month, sets one day and saves the month whole.
 * HasMonthRanking then finds that month, and InitTournament builds from such months the list that
 * GetMonthRankingData searches. An instance holds only two borrowed pointers, so objects made on
 * the same store see the same results.
 */
#include "calendar/CalendarIOManager.h"

#include "calendar/SolutionAsset.h"
#include "frame/core/AppContext.h"
#include "platform/device/DeviceServices.h"
#include "platform/device/Randomness.h"
#include "platform/device/SystemDateTime.h"
#include "platform/log/Log.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/Resources.h"
#include "platform/text/Translate.h"

using Shell::GameSettings;

const std::array<const char*, 12> CalendarIOManager::monthName = {
    NC_("month", "January"), NC_("month", "Fabruary"), NC_("month", "March"),
    NC_("month", "April"),   NC_("month", "May"),      NC_("month", "June"),
    NC_("month", "July"),    NC_("month", "August"),   NC_("month", "September"),
    NC_("month", "October"), NC_("month", "November"), NC_("month", "December")};

namespace {
// Where the tournament's months begin: the game's first month.
constexpr int kFirstMonth = 10, kFirstYear = 2019;
// A run of stored months is finite, but a damaged store must not make the scan endless.
constexpr int kMostMonths = 12 * 200;

void NextMonth(int& month, int& year) {
    if (++month > 12) month = 1, ++year;
}
}  // namespace

// Without an installed context both pointers stay null, and the methods that use them check for
// that first.
CalendarIOManager::CalendarIOManager() {
    if (!Frame::AppContext::Installed()) return;
    prefs_ = Frame::AppContext::Current().prefs;
    resources_ = Frame::AppContext::Current().resources;
}

Platform::Preferences* CalendarIOManager::RunningStore() {
    return Frame::AppContext::Installed() ? Frame::AppContext::Current().prefs : nullptr;
}

Platform::LocalDateTime CalendarIOManager::Today() {
    if (Frame::AppContext::Installed())
        if (const Platform::DeviceServices* device = Frame::AppContext::Current().device)
            return device->LocalNow();
    return Platform::SystemDateTime().LocalNow();
}

std::string CalendarIOManager::DatePart(int value) {
    // Not a two-digit pad: 9 stays "9" (see the class comment).
    return value < 9 ? "0" + std::to_string(value) : std::to_string(value);
}

// The parts join without a separator yet stay distinct: for values 0..31 a part that starts with 9
// is one digit long and any other is two.
std::string CalendarIOManager::DateKey(int dayPart, int month, int year) {
    return DatePart(dayPart) + DatePart(month) + std::to_string(year);
}

std::string CalendarIOManager::ResultKey(int day, int month, int year) {
    return DateKey(day - 1, month, year);
}

std::string CalendarIOManager::DealKey(int day, int month, int year, int line) {
    return DateKey(day, month, year) + (line == 1 ? "D1" : "D2");
}

// A month outside 1..12 has 0 days, so the loops over its days do nothing and RecordDayWin refuses
// every day in it.
int CalendarIOManager::DaysInMonth(int month, int year) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

int CalendarIOManager::WeekdayFromMonday(int day, int month, int year) {
    // Sakamoto's method gives 0 for Sunday.
    static constexpr int kOffsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    // January and February count as part of the year before, so that a leap day comes at the end
    // of the year used in the sum.
    if (month < 3) --year;
    const int sunday0 =
        (year + year / 4 - year / 100 + year / 400 + kOffsets[(month + 11) % 12] + day) % 7;
    // Shifts the week to start on Monday. For 1 October 2019 the sum is 2019 + 504 - 20 + 5 + 6 +
    // 1 = 2515, which leaves 2, Tuesday counted from Sunday; (2 + 6) % 7 gives 1, Tuesday counted
    // from Monday.
    return (sunday0 + 6) % 7;
}

int CalendarIOManager::CompareDates(int d1, int m1, int y1, int d2, int m2, int y2) {
    if (y1 != y2) return y1 < y2 ? -1 : 1;
    if (m1 != m2) return m1 < m2 ? -1 : 1;
    if (d1 != d2) return d1 < d2 ? -1 : 1;
    return 0;
}

// Day 1 stands for the whole month: SaveMonthRanking writes every day, zeros included, so this key
// exists once a win on any day has been stored.
bool CalendarIOManager::HasMonthRanking(int month, int year) const {
    return prefs_ != nullptr && prefs_->HasKey(ResultKey(1, month, year));
}

CalendarIOManager::Ranking CalendarIOManager::LoadMonthRanking(int month, int year) const {
    Ranking ranking{};
    if (prefs_ == nullptr) return ranking;
    const int days = DaysInMonth(month, year);
    for (int d = 1; d <= days; ++d)
        ranking[static_cast<std::size_t>(d - 1)] = prefs_->GetInt(ResultKey(d, month, year), 0);
    return ranking;
}

void CalendarIOManager::SaveMonthRanking(int month, int year, const Ranking& monthRanking) {
    if (prefs_ == nullptr) {
        Platform::Log::Error("calendar: no preferences to keep the results of {}/{}", month, year);
        return;
    }
    const int days = DaysInMonth(month, year);
    for (int d = 1; d <= days; ++d)
        prefs_->SetInt(ResultKey(d, month, year), monthRanking[static_cast<std::size_t>(d - 1)]);
}

int CalendarIOManager::CountMedals(const Ranking& medal) {
    int sum = 0;
    for (int v : medal)
        sum += v;
    return sum;
}

CalendarIOManager::Medal CalendarIOManager::MedalType(int earn, int monthCount) const {
    const auto& t = GameSettings::Instance().calendarRankLevelUp;
    std::size_t i = 0;
    // Counts the thresholds met in a row from the first, at most 3. The count becomes the enum
    // value, so the enum's order must match the thresholds'. With thresholds of 5, 10 and 20, 12
    // points would give 2.
    while (i < t.size() && i < 3 && t[i] * monthCount <= earn)
        ++i;
    return static_cast<Medal>(i);
}

int CalendarIOManager::MedalToNextType(int earn, int monthCount) const {
    // Takes the first threshold not yet reached, so they must ascend for it to be the next one.
    // With thresholds of 5, 10 and 20, 12 points would leave 8 to go.
    for (int threshold : GameSettings::Instance().calendarRankLevelUp)
        if (earn < threshold * monthCount) return threshold * monthCount - earn;
    return 0;
}

CalendarMonthData CalendarIOManager::CreateTournamentData(int month, int year) const {
    const int sum = CountMedals(LoadMonthRanking(month, year));
    return {year, month, MedalType(sum, 1), sum, DaysInMonth(month, year)};
}

std::vector<CalendarMonthData> CalendarIOManager::InitTournament(int todayMonth,
                                                                 int todayYear) const {
    std::vector<CalendarMonthData> list;
    int month = kFirstMonth, year = kFirstYear;
    // The test for results comes before the date check, so today's own month can still start the
    // list.
    while (!HasMonthRanking(month, year)) {
        // Nothing stored up to today: as the scan was written it would never end.
        if (CompareDates(1, month, year, 1, todayMonth, todayYear) >= 0) return list;
        NextMonth(month, year);
    }
    // A gap ends the run: with October and November 2019 and January 2020 stored, only the first
    // two are listed.
    for (int n = 0; n < kMostMonths && HasMonthRanking(month, year); ++n) {
        list.push_back(CreateTournamentData(month, year));
        NextMonth(month, year);
    }
    return list;
}

CalendarInfoData CalendarIOManager::GetMonthRankingData(
    int month, int year, const std::vector<CalendarMonthData>& tournamentData) const {
    CalendarMonthData found = CalendarMonthData::NotFound();
    for (const CalendarMonthData& m : tournamentData)
        if (m.Year() == year && m.Month() == month) found = m;
    return {found.Medal(), MedalToNextType(found.Earn(), 1), found.Earn(), found.Total()};
}

bool CalendarIOManager::RecordDayWin(int day, int month, int year, int points) {
    // Keeps the index below within the array's 31 entries, since no month has more days than that.
    if (day < 1 || day > DaysInMonth(month, year)) return false;
    Ranking ranking = LoadMonthRanking(month, year);
    int& entry = ranking[static_cast<std::size_t>(day - 1)];
    if (entry != 0) return false;
    entry = points;
    SaveMonthRanking(month, year, ranking);
    return true;
}

void CalendarIOManager::SaveMedalCurrentMonth(bool commit) {
    const Shell::GameSettings& s = Shell::GameSettings::Instance();
    CalendarIOManager io;
    // Only the day's own deal earns its mark: a challenge picked and then given up leaves the
    // flag set over the ordinary deals that follow.
    if (!io.IsDayDeal(s.calendarGameDay, s.calendarGameMonth, s.calendarGameYear,
                      s.calendarData[0]))
        return;
    // The return value is not used, so a day already won still leads on to the flush.
    io.RecordDayWin(s.calendarGameDay, s.calendarGameMonth, s.calendarGameYear, 1);
    if (!commit) return;
    if (Frame::AppContext::Installed())
        if (Platform::Preferences* prefs = Frame::AppContext::Current().prefs) prefs->Flush();
}

bool CalendarIOManager::IsDayDeal(int day, int month, int year, const std::string& dealLine) const {
    const std::string key = DealKey(day, month, year, 1);
    return prefs_ != nullptr && !dealLine.empty() && prefs_->HasKey(key) &&
           prefs_->GetString(key) == dealLine;
}

CalendarIOManager::Pair CalendarIOManager::GetDayChallenge(int day, int month, int year) {
    const std::string d1 = DealKey(day, month, year, 1), d2 = DealKey(day, month, year, 2);
    // Both halves must be there. If either is missing, a new pair is drawn and overwrites both, so
    // the deal and solution stored come from one draw.
    if (prefs_ != nullptr && prefs_->HasKey(d1) && prefs_->HasKey(d2))
        return {prefs_->GetString(d1), prefs_->GetString(d2)};
    const GameSettings& s = GameSettings::Instance();
    const std::string& path = s.isOneCardSet ? s.textAssetOneCard : s.textAssetThreeCards;
    const auto text = resources_ ? resources_->LoadText(path) : std::nullopt;
    if (!text) {
        Platform::Log::Error("calendar: no deal file {} for the day's deal", path);
        return {"", ""};
    }
    SolutionAsset asset(*text, Platform::Randomness::Game().Draw("calendar"));
    auto pair = asset.Get();
    if (!pair) {
        Platform::Log::Error("calendar: {}: {}", path, pair.error());
        return {"", ""};
    }
    // Without a store the pair is still returned, but the next call draws again.
    if (prefs_ != nullptr) {
        prefs_->SetString(d1, pair.value()[0]);
        prefs_->SetString(d2, pair.value()[1]);
    }
    return pair.value();
}
