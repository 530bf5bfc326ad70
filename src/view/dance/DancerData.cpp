/*
 * Turns lap time into card positions on closed polygons. Add appends to three parallel vectors and
 * Init fills the derived ones under the same index. After that, AddTimeToCircle advances a clock
 * whose normalised value can be passed to GetTrackPivots, which calls CalculatePosition once per
 * card.
 */
#include "view/dance/DancerData.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace Dance {

void DancerData::Add(Track nodes, std::int32_t cards, float lapSeconds) {
    track.push_back(std::move(nodes));
    cardCount.push_back(cards);
    circleTime.push_back(lapSeconds);
}

bool DancerData::Init() {
    const std::size_t n = track.size();
    trackDeltaNode.assign(n, {});
    trackLength.assign(n, 0.0f);
    currentTime.assign(n, 0.0f);
    isLoop.assign(n, false);
    bool valid = true;
    for (std::size_t i = 0; i < n; ++i) {
        const Track& nodes = track[i];
        if (cardCount[i] >= 1) {
            std::vector<float>& sides = trackDeltaNode[i];
            // The modulo joins the last node to node 0, so a unit square gives four sides and a
            // perimeter of 4.
            for (std::size_t k = 0; k < nodes.size(); ++k)
                sides.push_back(glm::distance(nodes[k], nodes[(k + 1) % nodes.size()]));
            for (float side : sides)
                trackLength[i] += side;
        }
        // Written as negated comparisons so that a NaN length or lap time is rejected too.
        if (!(trackLength[i] > 0) || cardCount[i] <= 0 || !(circleTime[i] > 0)) valid = false;
    }
    return valid;
}

void DancerData::AddTimeToCircle(int i, float time) {
    const auto t = static_cast<std::size_t>(i);
    currentTime[t] += time;
    const float lap = circleTime[t];
    // A clock exactly at the lap stays there and normalises to 1. With a lap of 10, 23 seconds
    // folds to 3.
    if (currentTime[t] > lap) {
        currentTime[t] -= lap * std::floor(currentTime[t] / lap);
        isLoop[t] = true;
    }
}

float DancerData::NormalizeCircleTime(int i) const {
    const auto t = static_cast<std::size_t>(i);
    return currentTime[t] / circleTime[t];
}

glm::vec2 DancerData::CalculatePosition(int i, float normalize) const {
    const auto t = static_cast<std::size_t>(i);
    const Track& nodes = track[t];
    const std::vector<float>& sides = trackDeltaNode[t];
    const float d = normalize * trackLength[t];
    float sum = 0;
    for (std::size_t k = 0; k < sides.size(); ++k) {
        // On a unit square, 0.375 gives d = 1.5: the second side, halfway along.
        if (d <= sum + sides[k]) {
            // A repeated node makes a side of no length: its start is the point.
            const float f = sides[k] > 0 ? (d - sum) / sides[k] : 0.0f;
            return glm::mix(nodes[k], nodes[(k + 1) % nodes.size()], f);
        }
        sum += sides[k];
    }
    return {0, 0};
}

std::vector<glm::vec2> DancerData::GetTrackPivots(int i, float normalize) const {
    const std::int32_t n = CardCount(i);
    std::vector<glm::vec2> pivots;
    if (n <= 0) return pivots;
    pivots.reserve(static_cast<std::size_t>(n));
    float u = normalize;
    for (std::int32_t j = 0; j < n; ++j) {
        pivots.push_back(CalculatePosition(i, u));
        // Four cards with the head at 0.6 get 0.6, 0.85, 0.1 and 0.35; the reversal then puts the
        // head last.
        u += 1.0f / static_cast<float>(n);
        if (u > 1) u -= 1;
    }
    RevertPivots(pivots);
    return pivots;
}

void DancerData::RevertPivots(std::vector<glm::vec2>& pivots) {
    std::reverse(pivots.begin(), pivots.end());
}

}  // namespace Dance
