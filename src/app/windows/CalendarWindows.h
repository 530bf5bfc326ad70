#pragma once

namespace Platform {
class GameObject;
}

namespace Frame {
class PopUpManager;
}

namespace App {

// The look of the daily-challenge calendar (portrait, wide landscape and tablet layouts, kept in
// step by a ViewCollection) and of the statistics window.
namespace CalendarWindows {
inline constexpr const char* kCalendar = "Window/Calendar";
inline constexpr const char* kStats = "Window/Stats";

// Registers the templates (again is harmless).
void RegisterAll();
// Makes both windows (hidden) under `stored` and sets them on the pop-up service.
void Build(Frame::PopUpManager& popUps, Platform::GameObject& stored);
}  // namespace CalendarWindows

}  // namespace App
