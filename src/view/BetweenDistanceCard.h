#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/routines/RoutineHandle.h"

class CardItem;

// Keeps a long tableau column readable: when its number of cards changes, the steps between
// its cards shrink (or grow back) so the column fits. One on every column root.
class BetweenDistanceCard : public Platform::Component {
public:
    // Objects under the root, the root included, at the last pass.
    std::int32_t length = 0;

    // Stops the waiting pass, forgets the length when asked, and starts a new pass (0.1 s on).
    void CheckDistanceCard(bool resetLength);
    // The pass itself, at once (what the routine runs after its wait).
    void ApplySpacing();

protected:
    void Start() override;

private:
    Platform::RoutineHandle pass_;
};
