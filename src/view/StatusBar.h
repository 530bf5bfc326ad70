#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/HookTable.h"

namespace Platform {
class GameObject;
namespace UI {
class Text;
}
}  // namespace Platform

// One layout's row of counters: moves, time, score, gold and cash. Each text is written only
// when its object exists, so a layout may leave any of them out. Main thread only.
class StatusBar : public Platform::Component {
public:
    // The texts the bar writes, also used by whoever lays out a sample of it.
    static std::string MoveText(std::int32_t move);
    // Minutes are not limited: 6000 s reads "Time:100:00".
    static std::string TimeText(std::int32_t seconds);
    static std::string ScoreText(std::int32_t score);
    static std::string GoldText(double gold);
    // Two decimals at most, trailing zeros dropped: 2.456 reads "$2.46", 1.0 reads "$1".
    static std::string CashText(float cash);
    // The value as the bar keeps it: rounded to two decimals.
    static float RoundCash(float cash);

    Platform::GameObject* moveTextContainer = nullptr;
    Platform::GameObject* timeTextContainer = nullptr;
    Platform::GameObject* scoreTextContainer = nullptr;
    Platform::GameObject* mGoldTextContainer = nullptr;
    Platform::GameObject* mCashTextContainer = nullptr;
    Platform::UI::Text* moveText = nullptr;
    Platform::UI::Text* timeText = nullptr;
    Platform::UI::Text* scoreText = nullptr;
    Platform::UI::Text* mGoldText = nullptr;
    Platform::UI::Text* mCashText = nullptr;

    std::int32_t move() const { return _move; }
    std::int32_t time() const { return _time; }
    std::int32_t score() const { return _score; }
    double mGold() const { return _gold; }
    float mCash() const { return _cash; }
    void SetMove(std::int32_t value);
    void SetTime(std::int32_t seconds);
    void SetScore(std::int32_t value);
    void SetGold(double value);
    void SetCash(float value);

    // Moves, time and score to 0; gold and cash from the player record (kept when there is
    // none yet).
    void reset();
    // Gold and cash from the player record. The move, time and score switches are taken but
    // not acted on: the counters are part of every deal, and a fresh install has the
    // move-and-time switch off.
    void SetVisibility(bool isMove, bool isTime, bool isScore);

    // The bar's cash-out buttons; empty hooks do nothing.
    std::function<void()> onDrawGoldToMoney;
    std::function<void()> onDrawCashToMoney;
    Platform::HookTable hookTable() const {
        return {"StatusBar",
                {Platform::Required("onDrawGoldToMoney", onDrawGoldToMoney),
                 Platform::Required("onDrawCashToMoney", onDrawCashToMoney)}};
    }
    void DrawGoldToMoney();
    void DrawCashToMoney();

private:
    std::int32_t _move = 0;
    std::int32_t _time = 0;
    std::int32_t _score = 0;
    double _gold = 0;
    float _cash = 0;
};
