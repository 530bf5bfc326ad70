#pragma once

namespace Platform {
class Preferences;
class DeviceServices;
}  // namespace Platform

// What the start-up restores before the stage loads: the settings and run-time flags, the
// player's name and the calendar's first day. Works on the running game's preferences and
// device (see Frame::AppContext).
class GameProgress {
public:
    GameProgress();
    GameProgress(Platform::Preferences& prefs, Platform::DeviceServices& device)
        : prefs_(prefs), device_(device) {}

    // Settings from "Setting" (or the defaults), the device id, the run-time flags cleared,
    // then the music started or stopped by the sound setting.
    void InitPlayerPref();
    // "Name": made from the device id when missing, then read into playerName.
    void InitNamePref();
    // "StartCallendarDate": made from today (one month back) when missing, then read.
    void InitCalendarPref();

    void CreateName();
    void InitName();
    void CreateStartCallendarDate();
    void InitStartCallendarDate();

private:
    Platform::Preferences& prefs_;
    Platform::DeviceServices& device_;
};
