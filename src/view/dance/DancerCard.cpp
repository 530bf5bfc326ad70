/*
 * Moves a card in a straight line at constant speed: SetFlyToStart stores both ends and rewinds
 * the clock, and NextFrameToStart adds frame time and blends between them.
 */
#include "view/dance/DancerCard.h"

#include <glm/common.hpp>
#include <stdexcept>

namespace Dance {

void DancerCard::SetFlyToStart(glm::vec2 from, glm::vec2 to, float time) {
    isFlyingToStart = true;
    fromStartPosition = from;
    toStartPosition = to;
    totalTimeStartFlying = time;
    currentTimeStartFlying = 0;
}

glm::vec2 DancerCard::NextFrameToStart(float time) {
    if (!isFlyingToStart) throw std::logic_error("Flying mode is not activated.");
    currentTimeStartFlying += time;
    if (currentTimeStartFlying >= totalTimeStartFlying) {
        currentTimeStartFlying = totalTimeStartFlying;
        isFlyingToStart = false;
    }
    // A flight with no duration lands at once, without dividing by zero.
    const float t = totalTimeStartFlying > 0 ? currentTimeStartFlying / totalTimeStartFlying : 1;
    return glm::mix(fromStartPosition, toStartPosition, t);
}

}  // namespace Dance
