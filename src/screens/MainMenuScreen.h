#pragma once

#include <functional>

#include "platform/core/Component.h"

namespace Shell {

// The main menu over the table: Play goes on with the deal under it, New Game deals a new one,
// and the menu opens the settings, the daily challenge, the statistics and the rules. With the
// program's developer switch it also carries two debug controls. A window of the stage, opened
// by the display's menu button through the pop-up service.
class MainMenuScreen : public Platform::Component {
public:
    static constexpr const char* kClearHead = "DELETE ALL RECORDS";
    static constexpr const char* kClearText =
        "Every record of this game on this device will be deleted\nand the game will close.\nAre "
        "you sure?";

    // Deletes every stored record of the game (preferences and data files) and resets the
    // settings; set by the program. The debug control that calls it is absent without it.
    static std::function<void()> clearAllRecords;

    void PlayGame();
    void NewGame();
    void ShowSettings();
    void ShowHowToPlay();
    // The calendar, asking first to switch to standard scoring and draw one when another mode
    // is in force (a challenge is played in those).
    void ShowDailyChallenge();
    void ShowStatistics();
    void PopUpChangeScoring();
    void OnOk();
    void OnCancel();
    // Debug: the calendar's first day in memory becomes 1 November 2016 (not stored).
    void OnDebug();
    // Debug: asks, then deletes every record (clearAllRecords) and quits.
    void OnDebugSettingsClear();
};

}  // namespace Shell
