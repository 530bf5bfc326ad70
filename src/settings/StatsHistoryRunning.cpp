#include "frame/core/AppContext.h"
#include "platform/device/DeviceServices.h"
#include "settings/StatsHistory.h"

// The running game's side of the chart, apart from the stored form so that the latter stands on
// its own.
namespace Shell {

namespace {
bool Running(Platform::Preferences*& prefs, Platform::LocalDateTime& today) {
    if (!Frame::AppContext::Installed()) return false;
    const Frame::AppContext& context = Frame::AppContext::Current();
    if (context.prefs == nullptr || context.device == nullptr) return false;
    prefs = context.prefs;
    today = context.device->LocalNow();
    return true;
}
}  // namespace

void StatsHistory::AddPlayed() {
    Platform::Preferences* prefs = nullptr;
    Platform::LocalDateTime today;
    if (Running(prefs, today)) AddPlayed(*prefs, today);
}

void StatsHistory::AddWon() {
    Platform::Preferences* prefs = nullptr;
    Platform::LocalDateTime today;
    if (Running(prefs, today)) AddWon(*prefs, today);
}

}  // namespace Shell
