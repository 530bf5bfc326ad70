#pragma once

namespace Platform {
class GameObject;
}
namespace Frame {
class PopUpManager;
}

namespace App::ShellWindows {

inline constexpr const char* kMainMenu = "Window/MainMenu";
inline constexpr const char* kSettings = "Window/Settings";

// Makes the main menu and the settings window (hidden) under `stored` and sets them on the
// pop-up service. `developer` adds the menu's two debug controls.
void Build(Frame::PopUpManager& popUps, Platform::GameObject& stored, bool developer);

}  // namespace App::ShellWindows
