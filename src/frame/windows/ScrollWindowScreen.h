#pragma once

#include <functional>
#include <string>
#include <vector>

#include "frame/windows/ResultButtonIniter.h"
#include "platform/core/Component.h"
#include "platform/core/HookTable.h"

namespace Frame {

// The daily-challenge result: the win logo, the challenge's date and the buttons.
class ScrollWindowScreen : public Platform::Component {
public:
    // Records the day's medal in the calendar's results; set by the stage controller.
    static std::function<void()> saveMedal;
    // The hooks above, for the wiring check; a static hook added here goes into it too.
    static Platform::HookTable staticHooks() {
        return {"ScrollWindowScreen", {Platform::Required("saveMedal", saveMedal)}};
    }
    // "January" .. "December", as the game has always spelled them.
    static const std::vector<std::string>& MonthNames();
    // The month in capitals ("MARCH") in the game's language; empty outside 1..12.
    static std::string MonthHeading(int month);
    // The date line: the upper-cased month name, a space and the day ("MARCH 7"); empty for a
    // month outside 1..12.
    static std::string DateText(int month, int day);

    // The day's challenge as whoever builds the window has it (the windows sit below the settings
    // record): whether it was won, and its month (1..12) and day. Unset: a day not won, no date.
    struct Day {
        bool won = false;
        int month = 0, day = 0;
    };
    std::function<Day()> challengeDay;

    Platform::Handle<Platform::GameObject> winLogo;
    Platform::Handle<Platform::UI::Text> dateText;
    Platform::Handle<Platform::GameObject> buttonRoot;

    void Init(std::string title, std::vector<UserWindow::ResultTextLineData> lines, bool isAwarded,
              std::vector<UserWindow::ResultButtonData> buttons);
    void Build();
    bool isWin = false;

private:
    std::vector<UserWindow::ResultButtonData> buttons_;
    std::vector<Platform::Handle<UserWindow::ResultButtonIniter>> items_;
};

}  // namespace Frame
