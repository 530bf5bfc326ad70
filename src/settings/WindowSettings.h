#pragma once

#include <string>

#include "frame/core/Singleton.h"

namespace Shell {

// The window templates, by their template path (see Frame::UITemplates): the program registers
// a template at the path, the window service instantiates it. Of these only the rules window
// (RulePref) is opened. The values set here are the shipped record's.
class WindowSettings : public Frame::Singleton<WindowSettings> {
public:
    std::string CenterPref = "GUI/CenterPref";
    std::string StatsPref = "GUI/StatsPref";
    std::string SettingsPref = "GUI/SettingsPref";
    std::string CardBackPref = "GUI/CardBackPref";
    std::string PlayBackgroundPref = "GUI/PlayBackgroundPref";
    std::string ManualPref = "GUI/ManualPref";
    std::string RulePref = "GUI/RulePref";
    std::string ControlPref = "GUI/ControlPref";
    std::string ScoringPref = "GUI/ScoringPref";
    std::string DailyPref = "GUI/DailyPref";
    std::string TipsPref = "GUI/TipsPref";
    std::string ResultPref = "GUI/ResultPref";
    std::string ScrollPref = "GUI/ScrollPref";
    std::string DialogPref = "GUI/DialogPref";
    std::string InputPref = "GUI/InputPref";
    std::string CollectionPref = "GUI/CollectionPref";
    std::string EarnMedalPref = "GUI/EarnMedalPref";
    std::string MenuPref = "GUI/MenuPref";
    std::string CalendarPref = "GUI/CalendarPref";
    std::string WinPref = "GUI/WinPref";
    std::string CardFacePref = "GUI/CardFacePref";
};

}  // namespace Shell
