#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/DealGrade.h"
#include "frame/core/Singleton.h"

namespace Shell {

// The game's options and run-time mode flags: the one in-memory truth every part of the game
// reads and writes. Part of it is kept under the preference "Setting" (see PlayerPrefAPI).
// The values set in the constructor are the shipped record's values.
class GameSettings : public Frame::Singleton<GameSettings> {
public:
    enum class OrientationType { Auto = 0, Portrait = 1, LandSpace = 2 };
    enum class MedalType { None = 0, Bronze = 1, Silver = 2, Gold = 3 };
    // How hard the prepared deals are (Easy 0, Medium 1, Hard 2, the stored values).
    using DealGrade = SolitaireEngine::DealGrade;

    // Auto until the player picks a shape: the window's own shape is what they have then.
    OrientationType orientationType = OrientationType::Auto;
    bool isSoundSet = true;
    bool isStandardSet = true;
    bool isVegasSet = false;
    bool isCumulativeVegasSet = false;
    bool isOneCardSet = true;
    bool isAutoTapMoveSet = true;
    bool isAutoHintSet = true;
    bool isHandSet = false;
    bool isScoreSet = true;
    bool isMoveTimeSet = false;
    bool isEffectSet = true;
    bool randomDeal = false;
    bool isSolutionMode = false;
    bool isAutoCompleteSet = true;
    bool isCongratsScreenSet = true;
    int scoreComulativeVegasOne = 0;
    int scoreComulativeVegasThree = 0;
    int danceCurrentCounter = 0;
    int countDeckTurn = 0;
    // Marked days of a month for the bronze, silver and gold medals.
    std::vector<int> calendarRankLevelUp{5, 15, 25};
    // The win dance's programmes in rotation.
    int danceTotalCounter = 31;
    int overflowRecordLimit = 0;
    // Resource paths of the prepared deals for draw one and draw three (the daily challenge
    // and `--deal K` deal from these).
    std::string textAssetOneCard = "deals/OneCard";
    std::string textAssetThreeCards = "deals/ThreeCards";
    // The grade of the deals a new deal is drawn from (the settings window's choice; the daily
    // challenge keeps its own deals). ManagerUtils::DealFilePath picks the file from it.
    DealGrade GetDealGrade() const { return dealGrade; }
    void SetDealGrade(DealGrade grade) { dealGrade = grade; }
    DealGrade dealGrade = DealGrade::Medium;
    // The deal in play as the display names it: its 1-based number in its graded deal file
    // and that file's grade; 0 when it came from no file (a daily deal, a generated one).
    int dealNumber = 0;
    DealGrade dealNumberGrade = DealGrade::Medium;
    std::string url;
    std::string deviceUniqueIdentifier;
    std::string playerName;
    int startDay = 0;
    int startMonth = 0;
    int startYear = 0;
    float mOffLineTime = 0;
    int cellCurrentDay = 0;
    bool isCalendarGame = false;
    bool isGameWon = false;
    std::array<std::string, 2> calendarData{};
    int calendarGameDay = 0;
    int calendarGameMonth = 0;
    int calendarGameYear = 0;
    int calendarTryEarnPoints = 0;
    bool calendarIsOneCardSet = true;
    bool isGameStarted = false;
    bool isMenu = false;
    bool isCriticalChanges = false;
    bool isSocial = false;
};

}  // namespace Shell
