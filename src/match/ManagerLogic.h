#pragma once

#include <array>
#include <cstdint>

#include "frame/core/Timer.h"

class IStageHud;
namespace Economy {
struct PlayerData;
}

// The counters of the deal in progress and the balances the table changes: score, moves, time,
// gold, cash, undo and wand tokens, owned skins, daily progress, the Vegas stock-pass limit, the
// idle timer of the automatic hint, and the statistics written at the end of a deal.
//
// The balances live in the player record of GameDataManager (made empty when the game has none
// yet); every change is shown on the display when one is set. Main thread only.
class ManagerLogic {
public:
    static constexpr float HINT_TIME = 10.0f;
    static constexpr int DECK_TURN_LIMIT = 2;
    static constexpr int DECK_TURN_LIMIT_VEGAS_CUMULATIVE = 0;
    static constexpr int mLuckTurnCDTime = 120;
    static constexpr int mGetMaxGoldFromCurDay = 10000;

    std::array<int, 4> mDailyJobGroup{3, 5, 7, 10};
    std::int32_t moves = 0;
    std::int32_t mNumberOfRegret = 2;
    Frame::Timer hintTimer{HINT_TIME};
    bool isGameWin = false;
    bool isAllowBlinkHint = true;
    bool isAllowAutoComplete = true;
    bool isAllowFinish = true;

    // Where the counters are shown; null shows nothing.
    IStageHud* hud = nullptr;

    Economy::PlayerData& Player() const;

    // Game type 0..5 of the current settings (scoring mode, then draw mode); 0 for anything else.
    static int GetSolitaireType();
    static int GetGameTypeIndex() { return GetSolitaireType(); }

    // Start of a deal or a replay: counters to zero (cumulative Vegas starts at its kept score),
    // idle timer cleared, flags re-armed, the deal not yet started.
    void InitScoring();
    // Any player activity: restarts the idle period; the first one of a deal starts it and
    // counts one game played.
    void StartCountGame();
    // One frame of a started deal: the clock and the idle hint timer. True when the idle timer
    // ran out in this frame.
    bool Tick(float deltaTime);
    // Seconds until Tick next changes something: the displayed whole second or the hint alarm.
    double SecondsToNextTick() const;

    void AddMoves();
    // A resumed match goes on from its stored moves, time and score.
    void ResumeCounters(std::int32_t moves, float time, std::int32_t score);
    // A resumed match was counted as played when it began: its first move in this session
    // starts the clock but counts no second game.
    void ResumedDeal() { dealCounted_ = true; }
    void SetBeginMove(std::int32_t value);
    void SetBeginTimer(float timer);
    // Standard scoring never lets the score fall below 0.
    void AddScore(std::int32_t value);
    void ShowAddScoreAni(std::int32_t whereID, std::int32_t value);
    // The win's time bonus: the whole part of 10000 / elapsed seconds, where anything below one
    // second counts as one second. Returns the points added.
    std::int32_t AddScoreTimeBonus();

    // Whether a stock recycle is left: countDeckTurn below 0 in cumulative Vegas (never), below
    // 2 otherwise. Only asked when standard scoring is off.
    bool HasDeckTurn() const;

    void AddGold(std::int64_t value);
    void CostGold(std::int64_t value);
    bool CheckGold(std::int64_t value) const;
    void AddCash(float value);
    void CostCash(float value);
    bool CheckCash(float value) const;
    void AddUnDo(std::int32_t value);
    void AddMagicBan(std::int32_t value);
    void CostUnDo();
    void CostMagicBan();
    bool CheckUnDoTime() const;
    bool CheckMagicBanTime() const;
    void BuyDeskBG(std::int32_t id);
    void BuyCardBack(std::int32_t id);
    void BuyCardFront(std::int32_t id);
    bool CheckHaveDeskBG(std::int32_t id) const;
    bool CheckHaveCardBackBG(std::int32_t id) const;
    bool CheckHaveCardFront(std::int32_t id) const;
    void AddDailyBox(std::int32_t index);
    void AddDialyProgram();
    void CostLuckTrun();

    // End of a deal: the won flag into the settings; cumulative Vegas keeps its score.
    void SetStopStatsAndSetting();
    void SetVegas(std::int32_t score);
    // Streaks of the current game type after a win (isGameWin) or a loss.
    void SetStatsStreak();
    // The won deal's records for the current game type.
    void SetStatsData(const Economy::PlayerData& playerData);

private:
    // Whether this deal is in the games-played count already.
    bool dealCounted_ = false;
};
