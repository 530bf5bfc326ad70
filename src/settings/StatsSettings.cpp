/*
 * Holds the statistics counters in memory and mirrors them to one preference text, with StatsText
 * doing the formatting, parsing and range checks. Awake registers the component for the static
 * lookups, Start loads the counters and OnDestroy unregisters it. Load must come before the first
 * update, because UpdateStats stores every row and would overwrite saved counters with the initial
 * zeros. RowsOf ties the named members to positions in the stored form; saving, loading and
 * resetting all go through it.
 */
#include "settings/StatsSettings.h"

#include <stdexcept>
#include <type_traits>

#include "frame/core/AppContext.h"
#include "frame/core/StoredDataNotices.h"
#include "platform/core/Engine.h"
#include "platform/log/Log.h"
#include "platform/storage/Preferences.h"
#include "settings/StatsText.h"

namespace Shell {

StatsSettings* StatsSettings::instance_ = nullptr;

// Rows are assigned between the two classes, so their game type counts must not drift apart.
static_assert(std::is_same_v<StatsSettings::Row, StatsText::Row>);

namespace {

// The counters in the stored text's order.
std::array<StatsSettings::Row*, StatsText::kMembers.size()> RowsOf(StatsSettings& s) {
    // Position is the only link to StatsText::kMembers, and the compiler does not check the order:
    // index 4 must be gamesPlayed and 5 gamesWon, which StatsText compares.
    return {&s.moves,
            &s.topScore,
            &s.mUnDoTime,
            &s.mMagicBan,
            &s.gamesPlayed,
            &s.gamesWon,
            &s.winRate,
            &s.shortestTime,
            &s.currentWinningStreak,
            &s.currentLosingStreak,
            &s.maxWinningStreak};
}

}  // namespace

// A failed lookup is not remembered, so a later call can still find a component created since.
StatsSettings* StatsSettings::Find() {
    if (instance_) return instance_;
    if (Platform::Engine* engine = Platform::Engine::Instance())
        instance_ = engine->FindComponentOfType<StatsSettings>();
    return instance_;
}

StatsSettings& StatsSettings::Instance() {
    if (StatsSettings* found = Find()) return *found;
    Platform::Log::Error("StatsSetting Not In Hierarchy ");
    throw std::runtime_error("StatsSetting Not In Hierarchy ");
}

void StatsSettings::Awake() {
    if (!instance_) instance_ = this;
}

// Only the registered component clears the slot, so destroying a second one leaves the lookup
// intact.
void StatsSettings::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

// Chosen anew on each call, so a change of prefs or of the installed context takes effect at the
// next load or save.
Platform::Preferences* StatsSettings::Store() const {
    if (prefs) return prefs;
    if (Frame::AppContext::Installed()) return Frame::AppContext::Current().prefs;
    return nullptr;
}

// Also refreshes statsData, which is why Load calls it and discards the text when nothing needed
// repair.
std::string StatsSettings::ToJson() {
    StatsText::Rows rows{};
    const auto mine = RowsOf(*this);
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i] = *mine[i];
    statsData = StatsData{StatsText::RowText(moves),
                          StatsText::RowText(topScore),
                          StatsText::RowText(mUnDoTime),
                          StatsText::RowText(mMagicBan),
                          StatsText::RowText(gamesPlayed),
                          StatsText::RowText(gamesWon),
                          StatsText::RowText(winRate),
                          StatsText::RowText(shortestTime),
                          StatsText::RowText(currentWinningStreak),
                          StatsText::RowText(currentLosingStreak),
                          StatsText::RowText(maxWinningStreak)};
    return StatsText::Text(rows);
}

void StatsSettings::Save() {
    // Built before the store is sought, so statsData is current even without a store.
    const std::string text = ToJson();
    if (Platform::Preferences* store = Store()) store->SetString(kKey, text);
}

// Takes its values from the same table as the repairs, so the counters pass the range checks at
// the next load.
void StatsSettings::Reset() {
    const StatsText::Rows rows = StatsText::ResetRows();
    const auto mine = RowsOf(*this);
    for (std::size_t i = 0; i < rows.size(); ++i)
        *mine[i] = rows[i];
}

void StatsSettings::ResetAllStats() {
    Reset();
    Save();
}

void StatsSettings::Load() {
    Platform::Preferences* store = Store();
    const std::string text = store ? store->GetString(kKey) : std::string();
    // Having no store ends here too, and the counters then start from reset values in memory.
    if (text.empty()) {
        ResetAllStats();
        return;
    }
    const StatsText::Reading read = StatsText::Read(text);
    const bool unreadable = read.unreadable;
    const int fixed = read.fixed;
    const auto mine = RowsOf(*this);
    for (std::size_t i = 0; i < read.rows.size(); ++i)
        *mine[i] = read.rows[i];
    if (unreadable)
        Platform::Log::Error("StatsGame unreadable in {}; those counters start from reset values",
                             read.error);
    if (fixed > 0)
        Platform::Log::Warning("StatsGame: {} stored counters outside their range were reset",
                               fixed);
    // The copy kept aside is the text read above, taken before Save replaces it. Counters merely
    // out of range cause neither notice nor copy: 7 wins in 5 games just become 5.
    if (unreadable) {
        Frame::StoredDataNotices::Add(store, Frame::StoredDataNotices::StatisticsUnreadable());
        // Kept aside for a look; the repaired record replaces it, so the next start does not
        // meet it (nor tell the player) again.
        if (store) store->SetString(std::string(kKey) + ".corrupt", text);
    }
    if (unreadable || fixed > 0)
        Save();
    else
        ToJson();
}

void StatsSettings::UpdateStats(int position, StatsType statsType, std::int32_t value) {
    if (position < 0 || position >= COUNT_GAME_TYPE) {
        Platform::Log::Error("UpdateStats: no game type {}", position);
        Save();
        return;
    }
    // The cast has to follow the range check, since -1 would turn into a huge index.
    const auto i = static_cast<std::size_t>(position);
    // The first seven cases replace the counter with `value`; the last four add to it, so bringing
    // a streak of 3 back to 0 takes a value of -3.
    switch (statsType) {
        case StatsType::moves:
            moves[i] = value;
            break;
        case StatsType::topScore:
            topScore[i] = value;
            break;
        case StatsType::unDoTime:
            mUnDoTime[i] = value;
            break;
        case StatsType::magicBan:
            mMagicBan[i] = value;
            break;
        case StatsType::winRate:
            winRate[i] = value;
            break;
        case StatsType::shortestTime:
            shortestTime[i] = value;
            break;
        case StatsType::maxWinningStreak:
            maxWinningStreak[i] = value;
            break;
        case StatsType::gamesPlayed:
            gamesPlayed[i] += value;
            break;
        case StatsType::gamesWon:
            gamesWon[i] += value;
            break;
        case StatsType::currentLosingStreak:
            currentLosingStreak[i] += value;
            break;
        case StatsType::currentWinningStreak:
            currentWinningStreak[i] += value;
            Platform::Log::Debug("Current Winning");
            break;
        default:
            break;
    }
    Save();
}

}  // namespace Shell
