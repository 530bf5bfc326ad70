#pragma once

#include <string>

namespace Platform {
class Engine;
class GameObject;
class SpriteRegistry;
namespace UI {
class Button;
}
}  // namespace Platform

namespace App {

// The look of the game's windows: the templates the frame's window services instantiate by
// path, drawn with the UI kit and the game's icons.
namespace WindowTemplates {
inline constexpr const char* kDialog = "Window/Dialog";
inline constexpr const char* kResult = "Window/Result";
inline constexpr const char* kScroll = "Window/Scroll";
inline constexpr const char* kCollection = "Window/Collection";
inline constexpr const char* kEarnMedal = "Window/EarnMedal";
inline constexpr const char* kInput = "Window/Input";
inline constexpr const char* kWin = "Window/Win";
inline constexpr const char* kGuide = "Window/Guide";
inline constexpr const char* kManual = "Window/Manual";
inline constexpr const char* kRules = "Window/Rules";
inline constexpr const char* kFixedDialog = "Window/FixedDialog";
inline constexpr const char* kPageDot = "Element/PageDot";

// Registers every template (again is harmless).
void RegisterAll();
// The pictures the templates use ("windows/icon/..."), drawn for the screen; false when one
// could not be uploaded.
bool RegisterSprites(Platform::SpriteRegistry& sprites);
// Sprite name of an icon of the art library.
std::string IconSprite(int iconId);
// The window's card, a panel of w x h units in the middle of `window`, over a veil that dims
// what lies behind.
Platform::GameObject& VeiledCard(Platform::GameObject& window, float w, float h);
// A round close mark in the card's upper-right corner.
Platform::UI::Button& CloseMark(Platform::GameObject& card, float cardW);
}  // namespace WindowTemplates

// The stage's "PopUpWindow" object with its pop-up service, back key, holder and top layer,
// every generic window made from its template (hidden) and set on the service, and the
// "Window Container" the singleton panels go under. Both are canvases of their own above the
// table that follow the screen's orientation. Returns the "PopUpWindow" object.
Platform::GameObject& BuildPopUpWindow(Platform::Engine& engine);
// A window of the "PopUpWindow" object by name (shown or not), or nullptr.
Platform::GameObject* FindPopUpWindow(const std::string& name);

}  // namespace App
