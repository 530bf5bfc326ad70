#pragma once

#include <functional>
#include <string>

#include "platform/ui/Text.h"

namespace Platform {
class GameObject;
}

namespace Economy {

// Opens one of the scene's windows through the pop-up service, in the middle of its holder:
// nothing when the window is missing or one of its name is open. `back` counts it for the back
// key first (even when refused); `prepare` runs once it is placed and before it shows. Returns
// whether it opened.
bool OpenPopUp(Platform::GameObject* window, bool back,
               const std::function<void(Platform::GameObject&)>& prepare = {});

// The show operations of the economy's windows.
void ShowDialyTaskScreen();
void ShowAchivementTaskScreen();
void ShowOnlineTaskScreen();
void ShowNextLoginScreen();
// Closes the last pop-up (the windows' close buttons).
void ClosePopUp();
// The cash-out screens' dialog: titled "Tips!", `text` placed by `alignment`, one "Close"
// button that closes it.
void ShowTipsDialog(const std::string& text, Platform::UI::Text::Align alignment);

}  // namespace Economy
