/*
 * Picks an orientation value, applies it to the screen and announces it through four events. Start
 * applies the first one. From then on Update compares the wanted value with the current one after
 * the delay has run out, and each application starts the delay again.
 */
#include "view/DeviceOrientationHandler.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Screen.h"
#include "settings/GameSettings.h"

namespace {
DeviceOrientationHandler* gInstance = nullptr;
using Type = Shell::GameSettings::OrientationType;
}  // namespace

bool DeviceOrientationHandler::destroyed = false;

DeviceOrientationHandler* DeviceOrientationHandler::instance() {
    if (gInstance) return gInstance;
    Platform::Engine* engine = Platform::Engine::Instance();
    // No handler is made without a running engine, so callers must expect null.
    if (!engine || engine->isShutDown()) return nullptr;
    Platform::GameObject& object = engine->CreateObject("DeviceOrientationHandler");
    object.DontDestroyOnLoad();
    return &object.AddComponent<DeviceOrientationHandler>();
}

// The screen's own shape or deviceSource decides when followScreenShape is set or the type is
// Auto. Without a source, a portrait or absent screen gives 1 and any other gives 3.
int DeviceOrientationHandler::deviceOrientation() const {
    auto own = [this] {
        if (deviceSource) return deviceSource();
        const Platform::Screen* screen = Platform::Screen::Instance();
        return !screen || screen->isPortrait() ? 1 : 3;
    };
    if (followScreenShape) return own();
    switch (Shell::GameSettings::Instance().orientationType) {
        case Type::Portrait:
            // The fixed types return the same value ApplyOrientation stores for them, so Update
            // sees no difference and does not apply them again.
            return 2;
        case Type::LandSpace:
            return 3;
        case Type::Auto:
            break;
    }
    return own();
}

bool DeviceOrientationHandler::IsAllowed(int o) const {
    return std::find(allovedOrientations.begin(), allovedOrientations.end(), o) !=
           allovedOrientations.end();
}

void DeviceOrientationHandler::ApplyOrientation(int o) {
    localTimer = 0;
    const Type type =
        followScreenShape ? Type::Auto : Shell::GameSettings::Instance().orientationType;
    switch (type) {
        case Type::Auto:
            currentOrientation = o;
            if (applyToScreen) applyToScreen(o);
            break;
        case Type::Portrait:
            currentOrientation = 2;
            if (applyToScreen) applyToScreen(1);
            break;
        case Type::LandSpace:
            currentOrientation = 3;
            if (applyToScreen) applyToScreen(3);
            break;
    }
    prevOrientation = currentOrientation;
    OnDeviceOrientationChanged.Invoke(currentOrientation);
    OnScreenOrientationChanged.Invoke(currentOrientation);
    // Changed after the first two events, so their listeners must use the value passed to them;
    // isVertical still holds the previous state there.
    isVertical = currentOrientation == 1 || currentOrientation == 2;
    OnVerticalOrientationChanged.Invoke(isVertical);
    OnVerticalOrientationWin.Invoke(isVertical);
}

void DeviceOrientationHandler::Awake() {
    gInstance = this;
    const int o = deviceOrientation();
    // Already set here for code that reads it before Start; the events wait until Start.
    isVertical = o == 1 || o == 2;
}

void DeviceOrientationHandler::Start() {
    destroyed = false;
    const int o = deviceOrientation();
    ApplyOrientation(IsAllowed(o) ? o : 1);
}

void DeviceOrientationHandler::Update() {
    // Takes the place back if it was emptied when another handler was destroyed.
    if (gInstance == nullptr) gInstance = this;
    if (localTimer < DELAY_IN_SECONDS) {
        localTimer += engine().time().deltaTime();
        WakeIn(DELAY_IN_SECONDS - localTimer);
        return;
    }
    const int o = deviceOrientation();
    if (IsAllowed(o) && o != currentOrientation) ApplyOrientation(o);
}

void DeviceOrientationHandler::OnDestroy() {
    if (gInstance == this) gInstance = nullptr;
    destroyed = true;
}
