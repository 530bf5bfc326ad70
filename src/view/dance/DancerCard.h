#pragma once

#include <glm/vec2.hpp>

namespace Dance {

// One dance card's flight from where it lies to the start point of its track.
class DancerCard {
public:
    bool isFlyingToStart = false;
    // Kept for the card's state record; no flow sets it.
    bool isFlyingInfinity = false;
    glm::vec2 fromStartPosition{0, 0};
    glm::vec2 toStartPosition{0, 0};
    float totalTimeStartFlying = 0;
    float currentTimeStartFlying = 0;

    bool IsSleep() const { return !isFlyingToStart && !isFlyingInfinity; }

    // Starts a flight of `time` seconds from `from` to `to`.
    void SetFlyToStart(glm::vec2 from, glm::vec2 to, float time);
    // Advances the flight by `time` seconds and returns where the card is; the flight ends
    // (the card sleeps again) once its whole time has passed. Throws std::logic_error
    // "Flying mode is not activated." when the card is not flying.
    glm::vec2 NextFrameToStart(float time);
};

}  // namespace Dance
