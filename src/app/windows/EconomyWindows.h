#pragma once

#include <string>

namespace Platform {
class GameObject;
class SpriteRegistry;
}  // namespace Platform

namespace Frame {
class PopUpManager;
}

namespace App {

// The look of the economy's windows: the reward window, the daily task, achievement and gift
// lists with their rows, the next-login gift, the paid restart, and the flying gift box.
namespace EconomyWindows {
inline constexpr const char* kReward = "Window/Reward";
inline constexpr const char* kDailyTask = "Window/DailyTask";
inline constexpr const char* kAchievementTask = "Window/AchievementTask";
inline constexpr const char* kOnlineTask = "Window/OnlineTask";
inline constexpr const char* kNextLoginGift = "Window/NextLoginGift";
inline constexpr const char* kChangeAgain = "Window/ChangeAgain";
inline constexpr const char* kDailyTaskRow = "Element/DailyTaskRow";
inline constexpr const char* kAchievementTaskRow = "Element/AchievementTaskRow";
inline constexpr const char* kGiftBox = "Element/GiftBox";

// Registers the templates (again is harmless).
void RegisterAll();
// The pictures the reward items and the task tables name, drawn for the screen; false when one
// could not be uploaded.
bool RegisterSprites(Platform::SpriteRegistry& sprites);
// A clipped list that drags, at (x, y, w, h) in `parent`, called `name`: returns its content,
// which stacks its shown rows from the top, `rowHeight` units each, and grows to hold them.
Platform::GameObject& ScrollList(Platform::GameObject& parent, const std::string& name, float x,
                                 float y, float w, float h, float rowHeight);
// Makes each window (hidden) under `stored` and sets it on the pop-up service.
void Build(Frame::PopUpManager& popUps, Platform::GameObject& stored);
}  // namespace EconomyWindows

}  // namespace App
