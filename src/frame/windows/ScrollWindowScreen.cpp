#include "frame/windows/ScrollWindowScreen.h"

#include <cctype>

#include "platform/core/GameObject.h"
#include "settings/GameSettings.h"

namespace Frame {

std::function<void()> ScrollWindowScreen::saveMedal;

const std::vector<std::string>& ScrollWindowScreen::MonthNames() {
    static const std::vector<std::string> names{"January",   "Fabruary", "March",    "April",
                                                "May",       "June",     "July",     "August",
                                                "September", "October",  "November", "December"};
    return names;
}

std::string ScrollWindowScreen::DateText(int month, int day) {
    if (month < 1 || month > 12) return {};
    std::string name = MonthNames()[month - 1];
    for (char& c : name)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name + " " + std::to_string(day);
}

void ScrollWindowScreen::Init(std::string, std::vector<UserWindow::ResultTextLineData>, bool,
                              std::vector<UserWindow::ResultButtonData> buttons) {
    isWin = Shell::GameSettings::Instance().isGameWon;
    buttons_ = std::move(buttons);
}

void ScrollWindowScreen::Build() {
    const auto& settings = Shell::GameSettings::Instance();
    if (auto* logo = winLogo.Get()) logo->SetActive(isWin);
    if (auto* t = dateText.Get())
        t->text = DateText(settings.calendarGameMonth, settings.calendarGameDay);
    if (isWin && saveMedal) saveMedal();
    if (items_.empty())
        if (auto* row = buttonRoot.Get())
            items_ = UserWindow::ResultButtonIniter::CreateAll(*row, buttons_);
}

}  // namespace Frame
