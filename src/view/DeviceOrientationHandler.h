#pragma once

#include <array>
#include <functional>

#include "platform/core/Component.h"
#include "platform/events/Event.h"

// Decides the orientation the game shows, applies it to the screen and tells listeners whether
// the display is vertical. A change of the device's position takes effect at the earliest one
// second after the previous application, so a device swung back and forth settles first.
//
// Orientation values: 1 portrait, 2 portrait upside down, 3 landscape left, 4 landscape right.
class DeviceOrientationHandler : public Platform::Component {
public:
    static constexpr double DELAY_IN_SECONDS = 1.0;

    // The handler, made on first request on a persistent object "DeviceOrientationHandler".
    static DeviceOrientationHandler* instance();
    // Set while no handler lives (listeners then skip unsubscribing).
    static bool destroyed;

    int currentOrientation = 1;
    int prevOrientation = 1;
    std::array<int, 4> allovedOrientations{1, 2, 3, 4};
    double localTimer = 0;
    bool isVertical = true;

    Platform::Event<int> OnDeviceOrientationChanged;
    Platform::Event<int> OnScreenOrientationChanged;
    Platform::Event<bool> OnVerticalOrientationChanged;
    Platform::Event<bool> OnVerticalOrientationWin;

    // How the device is held (an orientation value); by default the screen's shape.
    std::function<int()> deviceSource;
    // Turns the screen (an orientation value); empty where the screen cannot be turned.
    std::function<void(int)> applyToScreen;
    // Where the window cannot be turned (a desktop), its shape decides whatever the setting
    // says: a portrait table in a landscape window would only waste the window.
    bool followScreenShape = true;

    // The wanted orientation: from the settings' orientation type, or the device's own.
    int deviceOrientation() const;
    bool IsAllowed(int o) const;
    void ApplyOrientation(int o);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};
