#pragma once

#include <string>

#include "platform/core/Component.h"

namespace Platform {
class Preferences;
}

namespace Shell {

// Counts the game's launches for an app-rating prompt and decides, when a saved match has been
// laid out again, whether the prompt's day has come. The prompt window itself is the store's;
// this only keeps its three values in the preferences.
class RateUsController : public Platform::Component {
public:
    struct StoredData {
        static constexpr const char* launchKey = "launchCount";
        static constexpr const char* lastShowedKey = "lastShowedDay";
        static constexpr const char* userAccessKey = "userAccess";
        int gameLaunchTimes = 0;
        // A day of the month.
        int lastShowedDay = 0;
        // True until the player declines.
        bool userAccessNextShow = true;

        // The stored values, or the defaults where none are stored.
        void Load(Platform::Preferences& prefs);
        void Store(Platform::Preferences& prefs) const;
    };

    // The store page's package id: a build setting.
    std::string androidAppId = "com.solitaire.klondike";
    StoredData data;

    // The scene's controller, or a new object "RateUsController" carrying one; null without an
    // engine.
    static RateUsController* instance();

    // The prompt's day: allowed by the player, the third launch or later, and two days or more
    // from the last prompt day (as days of the month, either way). Records today then.
    // Returns whether it is the prompt's day.
    bool CheckRatePopUp();
    // `today` the day of the month; the rule above without a clock.
    bool CheckRatePopUp(int today);
    void OnRate();
    void OnLater();
    void OnNoThanks();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Platform::Routine CountLaunch();
    void Store() const;
};

}  // namespace Shell
