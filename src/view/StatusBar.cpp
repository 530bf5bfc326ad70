/*
 * Turns a layout's counters into text and keeps the last value given for each. Every Set method
 * stores its value, then writes the text built by the matching static formatter, so the stored
 * number and the shown one change together. Gold and cash are copied from the player record when
 * reset or SetVisibility runs; a later change of the record shows only after another such call or
 * a direct Set.
 */
#include "view/StatusBar.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "economy/GameDataManager.h"
#include "platform/core/GameObject.h"
#include "platform/text/Translate.h"
#include "platform/ui/Text.h"

namespace {

void Write(Platform::UI::Text* text, const std::string& value) {
    if (text) text->text = value;
}

// Shortest plain decimal text of a value that has at most two decimals.
std::string Plain(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    std::string s = buffer;
    // The decimal point ends this loop, so zeros of the whole part survive: 100.00 becomes "100."
    // here and "100" below.
    while (!s.empty() && s.back() == '0')
        s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    // A tiny negative such as -0.004 prints as "-0.00" and is stripped to "-0".
    if (s == "-0") s = "0";
    return s;
}

const Economy::PlayerData* Player() {
    return Economy::GameDataManager::Instance().mPlayerData.get();
}

}  // namespace

std::string StatusBar::MoveText(std::int32_t move) {
    return Platform::Translate::Format(_("Moves:{}"), move);
}

std::string StatusBar::TimeText(std::int32_t seconds) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d", seconds / 60, seconds % 60);
    return Platform::Translate::Format(_("Time:{}"), buffer);
}

std::string StatusBar::ScoreText(std::int32_t score) {
    return Platform::Translate::Format(_("Score:{}"), score);
}

std::string StatusBar::GoldText(double gold) {
    // Gold is a whole count; a fraction would only come from a rounding slip.
    char buffer[64];
    // "%.0f" alone rounds to nearest, so 12.7 would read 13; taking the floor first gives 12.
    std::snprintf(buffer, sizeof buffer, "%.0f", std::floor(gold));
    return buffer;
}

std::string StatusBar::CashText(float cash) {
    return Platform::Translate::Money(Plain(RoundCash(cash)));
}

// Rounds by way of the printed text, so the kept float is the one nearest to the decimals shown.
float StatusBar::RoundCash(float cash) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(cash));
    return std::strtof(buffer, nullptr);
}

void StatusBar::SetMove(std::int32_t value) {
    _move = value;
    Write(moveText, MoveText(value));
}

void StatusBar::SetTime(std::int32_t seconds) {
    _time = seconds;
    Write(timeText, TimeText(seconds));
}

void StatusBar::SetScore(std::int32_t value) {
    _score = value;
    Write(scoreText, ScoreText(value));
}

void StatusBar::SetGold(double value) {
    _gold = value;
    Write(mGoldText, GoldText(value));
}

void StatusBar::SetCash(float value) {
    _cash = RoundCash(value);
    Write(mCashText, CashText(_cash));
}

void StatusBar::reset() {
    SetMove(0);
    SetTime(0);
    SetScore(0);
    if (const Economy::PlayerData* p = Player()) {
        SetGold(static_cast<double>(p->mGold));
        SetCash(p->mCash);
    }
}

void StatusBar::SetVisibility(bool /*isMove*/, bool /*isTime*/, bool /*isScore*/) {
    if (const Economy::PlayerData* p = Player()) {
        SetGold(static_cast<double>(p->mGold));
        SetCash(p->mCash);
    }
}

void StatusBar::DrawGoldToMoney() {
    if (onDrawGoldToMoney) onDrawGoldToMoney();
}

void StatusBar::DrawCashToMoney() {
    if (onDrawCashToMoney) onDrawCashToMoney();
}
