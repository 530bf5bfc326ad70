/*
 * Keeps the running figures of a match and the player's balances, and turns the end of a match
 * into statistics. Nearly everything works on the one record Player() returns, so match counters,
 * gold, cash and owned skins share it, while the mode flags come from the shared settings. A deal
 * begins with InitScoring, StartCountGame marks it as begun and counts it as played, Tick advances
 * its clock, and the SetStats methods and SetStopStatsAndSetting read the result. The latter and
 * SetStatsStreak go by isGameWin, so it has to be settled before they run. The HUD is optional:
 * without one the figures still change and only the display is skipped.
 */
#include "match/ManagerLogic.h"

#include <algorithm>
#include <cmath>

#include "economy/GameDataManager.h"
#include "economy/LuckTrunPanel.h"
#include "economy/RewardDisplay.h"
#include "economy/TaskDataManager.h"
#include "frame/core/AppContext.h"
#include "match/ContinueModeGame.h"
#include "platform/log/Log.h"
#include "platform/storage/Preferences.h"
#include "services/TimeManager.h"
#include "settings/GameSettings.h"
#include "settings/StatsHistory.h"
#include "settings/StatsSettings.h"
#include "view/IStageHud.h"

namespace {

Shell::GameSettings& Settings() {
    return Shell::GameSettings::Instance();
}

void Task(Economy::eTaskType type, Economy::ResourceType res, int amount) {
    Economy::TaskDataManager::Instance().AppendTaskInfo(type, res, amount);
}

// The statistics store of the stage; without one the caller skips its update, and the store's
// error is logged.
Shell::StatsSettings* StatsStore() {
    Shell::StatsSettings* stats = Shell::StatsSettings::Find();
    if (!stats) Platform::Log::Error("StatsSetting Not In Hierarchy ");
    return stats;
}

// The list keeps the order in which ids were first added; adding an id it already holds changes
// nothing.
template <typename List>
void AddUnique(List& list, std::int32_t id) {
    if (std::find(list.begin(), list.end(), id) == list.end()) list.push_back(id);
}

}  // namespace

// Although const, this may create the record in the shared manager, so callers can use the
// reference without a null check. Numbers read before a record exists are those of a fresh
// PlayerData.
Economy::PlayerData& ManagerLogic::Player() const {
    auto& record = Economy::GameDataManager::Instance().mPlayerData;
    if (!record) {
        Platform::Log::Warning("ManagerLogic: no player record yet, starting an empty one");
        record = std::make_unique<Economy::PlayerData>();
    }
    return *record;
}

// The result is the index of the statistics arrays: the scoring mode picks a pair of slots and the
// draw mode one of the two, so Vegas with three cards gives 2 + 1 = 3. The flags are tested in
// order, so standard wins if several are set; with none set the result is 0 whatever the draw
// mode.
int ManagerLogic::GetSolitaireType() {
    const auto& s = Settings();
    const int draw = s.isOneCardSet ? 0 : 1;
    if (s.isStandardSet) return draw;
    if (s.isVegasSet) return 2 + draw;
    if (s.isCumulativeVegasSet) return 4 + draw;
    return 0;
}

void ManagerLogic::InitScoring() {
    auto& p = Player();
    p.mMoves = 0;
    p.mTimer = 0;
    p.mScore = 0;
    mNumberOfRegret = 2;
    const auto& s = Settings();
    // Cumulative Vegas starts from the balance SetVegas stored for this draw mode; the other modes
    // start at 0. The extra tests keep the precedence of GetSolitaireType.
    if (s.isCumulativeVegasSet && !s.isStandardSet && !s.isVegasSet)
        p.mScore = s.isOneCardSet ? s.scoreComulativeVegasOne : s.scoreComulativeVegasThree;
    hintTimer.Clear();
    isAllowBlinkHint = true;
    // Clearing both flags lets the next StartCountGame count this deal; ResumeCounters has to come
    // after this, or its values would be wiped.
    Settings().isGameStarted = false;
    dealCounted_ = false;
    isGameWin = false;
    isAllowAutoComplete = true;
    isAllowFinish = true;
    if (hud) {
        hud->SetMove(p.mMoves);
        hud->SetTime(0);
        hud->SetScore(p.mScore);
    }
}

// Each call restarts the wait for the hint, but the counting below runs only while the match is
// not yet marked as started.
void ManagerLogic::StartCountGame() {
    hintTimer.Clear();
    isAllowBlinkHint = true;
    if (!Settings().isGameStarted) {
        Settings().isGameStarted = true;
        // isGameStarted is a shared setting that other code also clears; this flag lasts until the
        // next InitScoring, so a second start of the same deal is not counted again.
        if (dealCounted_) return;
        dealCounted_ = true;
        Platform::Preferences* prefs =
            Frame::AppContext::Installed() ? Frame::AppContext::Current().prefs : nullptr;
        const std::string& pair = Settings().calendarData[0];
        // Counted by an earlier run of the program that ended before the deal's first move.
        if (prefs && !pair.empty() && prefs->GetString(ContinueModeGame::kCountedDealKey) == pair)
            return;
        // A missing store skips only this update; the history and the mark below are still
        // written.
        if (Shell::StatsSettings* stats = StatsStore())
            stats->UpdateStats(GetSolitaireType(), Shell::StatsType::gamesPlayed, 1);
        Shell::StatsHistory::AddPlayed();
        // The count and its mark in one commit: a kill keeps both or neither.
        if (prefs && !pair.empty()) {
            prefs->SetString(ContinueModeGame::kCountedDealKey, pair);
            prefs->Flush();
        }
    }
}

// The record keeps fractions of a second while the HUD gets whole ones, so 12.9 shows as 12. The
// return value is the hint timer's own.
bool ManagerLogic::Tick(float deltaTime) {
    auto& p = Player();
    p.mTimer += deltaTime;
    if (hud) hud->SetTime(static_cast<std::int32_t>(p.mTimer));
    return hintTimer.Tick(deltaTime);
}

// Gives the wait until something may change: the next whole second on the clock or the hint alarm,
// whichever is sooner. At 12.25 s with 0.5 s left to the alarm, it is min(0.75, 0.501) = 0.501. An
// alarm already passed makes toHint negative, which the outer max turns into 0.
double ManagerLogic::SecondsToNextTick() const {
    const double timer = Player().mTimer;
    const double toSecond = std::floor(timer) + 1.0 - timer;
    // The alarm fires once the count is strictly past it.
    const double toHint = hintTimer.alarm() - hintTimer.current() + 1e-3;
    return std::max(0.0, std::min(toSecond, toHint));
}

// With isGameStarted set here, a later StartCountGame skips its counting block. A match stored
// with 0 moves leaves the flag as it is, so its first move can still count it.
void ManagerLogic::ResumeCounters(std::int32_t moves, float time, std::int32_t score) {
    auto& p = Player();
    p.mMoves = moves;
    p.mTimer = time;
    p.mScore = score;
    // A match that had begun goes on counting its time at once; it was counted as played when
    // it began, so the statistics are left alone.
    if (moves > 0) Settings().isGameStarted = true;
    if (hud) {
        hud->SetMove(p.mMoves);
        hud->SetTime(static_cast<std::int32_t>(p.mTimer));
        hud->SetScore(p.mScore);
    }
}

void ManagerLogic::AddMoves() {
    auto& p = Player();
    ++p.mMoves;
    if (hud) hud->SetMove(p.mMoves);
}

void ManagerLogic::SetBeginMove(std::int32_t value) {
    moves = value;
    if (hud) hud->SetMove(value);
}

void ManagerLogic::SetBeginTimer(float timer) {
    Player().mTimer = timer;
    if (hud) hud->SetTime(static_cast<std::int32_t>(timer));
}

void ManagerLogic::AddScore(std::int32_t value) {
    auto& p = Player();
    p.mScore += value;
    // Only standard scoring has a floor: 3 points less 15 become 0 there, but -12 in either Vegas
    // mode.
    if (Settings().isStandardSet && p.mScore < 0) p.mScore = 0;
    Task(Economy::eTaskType::get, Economy::ResourceType::Score, value);
    if (hud) hud->SetScore(p.mScore);
}

void ManagerLogic::ShowAddScoreAni(std::int32_t whereID, std::int32_t value) {
    if (hud) hud->ShowAddScoreAni(value, whereID);
}

std::int32_t ManagerLogic::AddScoreTimeBonus() {
    // A win inside the first second would otherwise divide by (nearly) zero.
    const float seconds = std::max(Player().mTimer, 1.0f);
    // The bonus shrinks with time and its fraction is dropped: 64 s gives 156, and one second or
    // less gives the maximum of 10000. It goes straight to the score, not through AddScore, so no
    // task progress is reported for it.
    const auto bonus = static_cast<std::int32_t>((1.0f / seconds) * 10000.0f);
    auto& p = Player();
    p.mScore += bonus;
    if (hud) hud->SetScore(p.mScore);
    return bonus;
}

bool ManagerLogic::HasDeckTurn() const {
    const auto& s = Settings();
    const bool cumulative = s.isCumulativeVegasSet && !s.isStandardSet && !s.isVegasSet;
    // The comparison is strict, so a limit of n allows n turns and a limit of 0 none. Standard
    // scoring is not exempt here; it is measured against the same limit as Vegas.
    return s.countDeckTurn < (cumulative ? DECK_TURN_LIMIT_VEGAS_CUMULATIVE : DECK_TURN_LIMIT);
}

void ManagerLogic::AddGold(std::int64_t value) {
    auto& p = Player();
    p.mGold += value;
    Task(Economy::eTaskType::get, Economy::ResourceType::GOLD, static_cast<int>(value));
    // Counts gold gained only; CostGold leaves it alone, so spending does not lower it.
    p.mGetGoldFromCurDay += value;
    if (hud) hud->SetGold(p.mGold);
}

// Nothing here stops the balance from going below zero; CheckGold has to be asked first. CostCash
// and CheckCash pair up the same way.
void ManagerLogic::CostGold(std::int64_t value) {
    auto& p = Player();
    p.mGold -= value;
    if (hud) hud->SetGold(p.mGold);
}

bool ManagerLogic::CheckGold(std::int64_t value) const {
    return value <= Player().mGold;
}

void ManagerLogic::AddCash(float value) {
    auto& p = Player();
    p.mCash += value;
    // The balance keeps the fraction, but the task receives whole units: 2.5 reports 2, and 0.75
    // reports 0.
    Task(Economy::eTaskType::get, Economy::ResourceType::MONEY, static_cast<int>(value));
    if (hud) hud->SetCash(p.mCash);
    Economy::PlayFirstCashGuide(p);
}

void ManagerLogic::CostCash(float value) {
    auto& p = Player();
    p.mCash -= value;
    if (hud) hud->SetCash(p.mCash);
}

bool ManagerLogic::CheckCash(float value) const {
    return value <= Player().mCash;
}

void ManagerLogic::AddUnDo(std::int32_t value) {
    auto& p = Player();
    p.mUnDoTime += value;
    if (hud) hud->SetUnDoTime(p.mUnDoTime);
}

void ManagerLogic::AddMagicBan(std::int32_t value) {
    auto& p = Player();
    p.mMagicBanTime += value;
    if (hud) hud->SetMagicBanTime(p.mMagicBanTime);
}

// Takes one use without testing that one is left, so CheckUnDoTime comes first; CostMagicBan
// relies on CheckMagicBanTime likewise.
void ManagerLogic::CostUnDo() {
    Task(Economy::eTaskType::cost, Economy::ResourceType::Undo, 1);
    auto& p = Player();
    --p.mUnDoTime;
    if (hud) hud->SetUnDoTime(p.mUnDoTime);
}

void ManagerLogic::CostMagicBan() {
    Task(Economy::eTaskType::cost, Economy::ResourceType::Tips, 1);
    auto& p = Player();
    --p.mMagicBanTime;
    if (hud) hud->SetMagicBanTime(p.mMagicBanTime);
}

bool ManagerLogic::CheckUnDoTime() const {
    return Player().mUnDoTime >= 1;
}
bool ManagerLogic::CheckMagicBanTime() const {
    return Player().mMagicBanTime >= 1;
}

// Records ownership only; the price is not charged here, nor in the two methods below.
void ManagerLogic::BuyDeskBG(std::int32_t id) {
    AddUnique(Player().mDeskBG, id);
}
void ManagerLogic::BuyCardBack(std::int32_t id) {
    AddUnique(Player().mCardBack, id);
}
void ManagerLogic::BuyCardFront(std::int32_t id) {
    AddUnique(Player().mCardFront, id);
}

bool ManagerLogic::CheckHaveDeskBG(std::int32_t id) const {
    const auto& l = Player().mDeskBG;
    return std::find(l.begin(), l.end(), id) != l.end();
}
bool ManagerLogic::CheckHaveCardBackBG(std::int32_t id) const {
    const auto& l = Player().mCardBack;
    return std::find(l.begin(), l.end(), id) != l.end();
}
bool ManagerLogic::CheckHaveCardFront(std::int32_t id) const {
    const auto& l = Player().mCardFront;
    return std::find(l.begin(), l.end(), id) != l.end();
}

void ManagerLogic::AddDailyBox(std::int32_t index) {
    AddUnique(Player().mDialyBox, index);
}

void ManagerLogic::AddDialyProgram() {
    auto& p = Player();
    ++p.mDialyProgress;
    if (hud) hud->SetDialyProgress(p.mDialyProgress);
}

void ManagerLogic::CostLuckTrun() {
    const Services::TimeManager* clock = Services::TimeManager::Instance();
    // Without a time service the panel is given 0 as the current time.
    Economy::LuckTrunPanel::CostLuckTrun(Player(), clock ? clock->NowMillis() : 0);
}

void ManagerLogic::SetStopStatsAndSetting() {
    auto& s = Settings();
    s.isGameWon = isGameWin;
    // Stores the final score as the balance from which InitScoring starts the next cumulative
    // deal. The draw mode must still be the one the match was played in, since SetVegas picks the
    // slot by it.
    if (s.isCumulativeVegasSet && !s.isStandardSet && !s.isVegasSet) SetVegas(Player().mScore);
}

void ManagerLogic::SetVegas(std::int32_t score) {
    auto& s = Settings();
    if (s.isOneCardSet)
        s.scoreComulativeVegasOne = score;
    else
        s.scoreComulativeVegasThree = score;
}

void ManagerLogic::SetStatsStreak() {
    const int t = GetSolitaireType();
    Shell::StatsSettings* stats = StatsStore();
    if (!stats) return;
    const auto i = static_cast<std::size_t>(t);
    if (isGameWin) {
        stats->UpdateStats(t, Shell::StatsType::currentWinningStreak, 1);
        stats->UpdateStats(t, Shell::StatsType::currentLosingStreak,
                           -stats->currentLosingStreak[i]);
        // Read after the update above, so the streak compared already includes this win.
        if (stats->currentWinningStreak[i] > stats->maxWinningStreak[i])
            stats->UpdateStats(t, Shell::StatsType::maxWinningStreak,
                               stats->currentWinningStreak[i]);
    } else {
        stats->UpdateStats(t, Shell::StatsType::currentLosingStreak, 1);
        stats->UpdateStats(t, Shell::StatsType::currentWinningStreak,
                           -stats->currentWinningStreak[i]);
    }
}

// Adds a win on every call without looking at isGameWin, so it belongs to a won match and should
// run once for it. The records are then compared one by one, each replaced only by a better value.
void ManagerLogic::SetStatsData(const Economy::PlayerData& playerData) {
    const int t = GetSolitaireType();
    Shell::StatsSettings* stats = StatsStore();
    if (!stats) return;
    const auto i = static_cast<std::size_t>(t);
    using Shell::StatsType;
    stats->UpdateStats(t, StatsType::gamesWon, 1);
    if (stats->topScore[i] < playerData.mScore)
        stats->UpdateStats(t, StatsType::topScore, playerData.mScore);
    const auto seconds = static_cast<std::int32_t>(playerData.mTimer);
    // A stored 0 means no time has been recorded yet, so the first win sets it. Times are cut to
    // whole seconds: 95.8 counts as 95 and beats a stored 96, but not a stored 95.
    if (stats->shortestTime[i] == 0 || seconds < stats->shortestTime[i])
        stats->UpdateStats(t, StatsType::shortestTime, seconds);
    if (playerData.mMoves < stats->moves[i])
        stats->UpdateStats(t, StatsType::moves, playerData.mMoves);
    if (playerData.mUnDoTime < stats->mUnDoTime[i])
        stats->UpdateStats(t, StatsType::unDoTime, playerData.mUnDoTime);
    if (playerData.mMagicBanTime < stats->mMagicBan[i])
        stats->UpdateStats(t, StatsType::magicBan, playerData.mMagicBanTime);
}
