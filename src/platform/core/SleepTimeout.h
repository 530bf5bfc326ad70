#pragma once

namespace Platform::SleepTimeout {

// Values of Engine::SetSleepTimeout besides a number of seconds.
// The screen never dims or sleeps while the game runs (a game of cards may sit untouched for a
// long think).
inline constexpr int NeverSleep = -1;
// The device's own setting decides (the default).
inline constexpr int SystemSetting = -2;

}  // namespace Platform::SleepTimeout
