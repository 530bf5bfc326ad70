#pragma once

namespace Platform {
class Preferences;
class DeviceServices;
class DataFolder;
}  // namespace Platform

// What the start-up restores before the stage loads: the settings and run-time flags, the
// player's name and the calendar's first day. Works on the running game's preferences and
// device (see Frame::AppContext).
class GameProgress {
public:
    GameProgress();
    GameProgress(Platform::Preferences& prefs, Platform::DeviceServices& device,
                 Platform::DataFolder* data = nullptr)
        : prefs_(prefs), device_(device), data_(data) {}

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

    // Starts the player over: every preference deleted, a new name, the data folder's files
    // removed, the settings read afresh (none are left, so the defaults) and then set to the
    // reset values. The debug reset control's operation.
    void Clear();
    // Removes every file of the data folder but the open preferences database (removing it
    // would send every later write to a file that no longer has a name) and the deployment
    // settings, which are not the player's. Nothing without a data folder.
    void ClearPersistanceData();
    // The reset values of the options, in memory only.
    void ClearPlayerPref();

private:
    Platform::Preferences& prefs_;
    Platform::DeviceServices& device_;
    Platform::DataFolder* data_ = nullptr;
};
