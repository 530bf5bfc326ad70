#pragma once

namespace Platform {
class GameObject;
}
namespace Frame {
class PopUpManager;
}

namespace App {

// The look of the skin shop: the window with its three tabs and pages, and its row.
namespace SkinShopWindow {
inline constexpr const char* kWindow = "Window/SkinShop";
inline constexpr const char* kRow = "Element/SkinRow";

// Registers the two templates (again is harmless).
void RegisterAll();
// Makes the shop (hidden) under `stored` and sets it on the pop-up service.
void Build(Frame::PopUpManager& popUps, Platform::GameObject& stored);
}  // namespace SkinShopWindow

}  // namespace App
