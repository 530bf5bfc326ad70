#pragma once

namespace Platform {
class GameObject;
}

namespace Frame {
class PopUpManager;
}

namespace App {

// The look of the lucky wheel and of the two cash-out screens with their rows.
namespace WheelCashWindows {
inline constexpr const char* kLuckPanel = "Window/LuckPanel";
inline constexpr const char* kDrawCashToMoney = "Window/DrawCashToMoney";
inline constexpr const char* kDrawGoldToMoney = "Window/DrawGoldToMoney";
inline constexpr const char* kCashOutRow = "Element/CashOutRow";
// The wheel's pictures.
inline constexpr const char* kWheelSprite = "wheel/disc";
inline constexpr const char* kPointerSprite = "wheel/pointer";

// Registers the templates (again is harmless).
void RegisterAll();
// Makes each window (hidden) under `stored` and sets it on the pop-up service.
void Build(Frame::PopUpManager& popUps, Platform::GameObject& stored);
}  // namespace WheelCashWindows

}  // namespace App
