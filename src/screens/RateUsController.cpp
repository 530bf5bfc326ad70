/*
 * Keeps a launch count, the last prompt day and the player's consent in the preferences, and
 * answers from them whether a rating prompt is due. Start runs a routine that loads the values,
 * waits a frame and then counts this launch, so CheckRatePopUp depends on that routine having run.
 * The answers to the prompt close the window, and a refusal is stored. Without an installed
 * context nothing is loaded or stored, and the values live only in memory.
 */
#include "screens/RateUsController.h"

#include <cstdlib>

#include "frame/core/AppContext.h"
#include "frame/windows/PopUpManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/device/DeviceServices.h"
#include "platform/routines/Wait.h"
#include "platform/storage/Preferences.h"

namespace Shell {

namespace {
// Set by Awake and cleared by OnDestroy; instance() reads it but does not set it itself.
RateUsController* gInstance = nullptr;

Platform::Preferences* Prefs() {
    return Frame::AppContext::Installed() ? Frame::AppContext::Current().prefs : nullptr;
}
}  // namespace

void RateUsController::StoredData::Load(Platform::Preferences& prefs) {
    // Each field's present value is the default for a missing key, so the result depends on what
    // the object held before; CountLaunch resets it first.
    gameLaunchTimes = prefs.GetInt(launchKey, gameLaunchTimes);
    lastShowedDay = prefs.GetInt(lastShowedKey, lastShowedDay);
    userAccessNextShow = prefs.GetInt(userAccessKey, userAccessNextShow ? 1 : 0) != 0;
}

void RateUsController::StoredData::Store(Platform::Preferences& prefs) const {
    prefs.SetInt(launchKey, gameLaunchTimes);
    prefs.SetInt(lastShowedKey, lastShowedDay);
    prefs.SetInt(userAccessKey, userAccessNextShow ? 1 : 0);
    prefs.Flush();
}

RateUsController* RateUsController::instance() {
    if (gInstance) return gInstance;
    Platform::Engine* engine = Platform::Engine::Instance();
    // No controller is created once the engine has shut down, so callers must expect null.
    if (!engine || engine->isShutDown()) return nullptr;
    return &engine->CreateObject("RateUsController").AddComponent<RateUsController>();
}

void RateUsController::Awake() {
    gInstance = this;
}

void RateUsController::OnDestroy() {
    // The test keeps an older controller that is destroyed late from clearing the pointer of a
    // newer one.
    if (gInstance == this) gInstance = nullptr;
}

void RateUsController::Start() {
    StartRoutine(CountLaunch(), "CountLaunch");
}

Platform::Routine RateUsController::CountLaunch() {
    data = {};
    if (Platform::Preferences* prefs = Prefs()) data.Load(*prefs);
    // During this wait `data` already holds the stored values, but the count is still one behind.
    co_await Platform::NextFrame{};
    ++data.gameLaunchTimes;
    Store();
}

void RateUsController::Store() const {
    if (Platform::Preferences* prefs = Prefs()) data.Store(*prefs);
}

bool RateUsController::CheckRatePopUp() {
    if (!Frame::AppContext::Installed() || !Frame::AppContext::Current().device) return false;
    return CheckRatePopUp(Frame::AppContext::Current().device->LocalNow().day);
}

bool RateUsController::CheckRatePopUp(int today) {
    if (!data.userAccessNextShow || data.gameLaunchTimes < 3) return false;
    // With 10 as the last day, 11 gives 1 and is refused, while 12 gives 2 and passes. The
    // absolute value is for the turn of the month: from 30 to 2 the difference is -28, which
    // counts as 28.
    if (std::abs(today - data.lastShowedDay) < 2) return false;
    // Recorded with the answer, not when a window shows: a second call on the same day finds a
    // difference of 0 and returns false.
    data.lastShowedDay = today;
    Store();
    return true;
}

void RateUsController::OnRate() {
    if (Frame::PopUpManager* popUp = Frame::PopUpManager::Instance()) popUp->Close();
    if (Frame::AppContext::Installed() && Frame::AppContext::Current().device)
        Frame::AppContext::Current().device->OpenUrl("market://details?id=" + androidAppId);
}

void RateUsController::OnLater() {
    // Nothing is stored, so the prompt may come back once the day rule allows it; OnNoThanks is
    // the one that ends it for good.
    if (Frame::PopUpManager* popUp = Frame::PopUpManager::Instance()) popUp->Close();
}

void RateUsController::OnNoThanks() {
    data.userAccessNextShow = false;
    Store();
    if (Frame::PopUpManager* popUp = Frame::PopUpManager::Instance()) popUp->Close();
}

}  // namespace Shell
