#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

namespace Dance {

// One dance programme: closed tracks (node polygons in the dance area's normalised
// coordinates, the last node joined to the first), how many cards run on each and how long a
// lap takes, with each track's lap clock. Init must succeed before any position is asked.
class DancerData {
public:
    using Track = std::vector<glm::vec2>;

    std::vector<Track> track;
    std::vector<std::int32_t> cardCount;
    std::vector<float> circleTime;
    // Derived by Init: the length of every side (the closing side last), the perimeter, the
    // seconds into the current lap and whether a lap has been completed.
    std::vector<std::vector<float>> trackDeltaNode;
    std::vector<float> trackLength;
    std::vector<float> currentTime;
    std::vector<bool> isLoop;

    int Count() const { return static_cast<int>(track.size()); }

    void Add(Track nodes, std::int32_t cards, float lapSeconds);
    // Measures every track and resets the lap clocks. False when a track has no length, no
    // card or no lap time (a negative count or time counts as none); a programme without
    // tracks is valid.
    bool Init();

    float TrackLength(int i) const { return trackLength.at(static_cast<std::size_t>(i)); }
    const std::vector<float>& TrackDeltaNode(int i) const {
        return trackDeltaNode.at(static_cast<std::size_t>(i));
    }
    std::int32_t CardCount(int i) const { return cardCount.at(static_cast<std::size_t>(i)); }
    float CircleTime(int i) const { return circleTime.at(static_cast<std::size_t>(i)); }

    // Runs track i's lap clock on by `time` seconds, folding whole laps away.
    void AddTimeToCircle(int i, float time);
    // How far into its lap track i is, 0..1.
    float NormalizeCircleTime(int i) const;
    // The point at fraction `normalize` (0..1) of track i's perimeter, walking its sides from
    // node 0; (0, 0) past the end.
    glm::vec2 CalculatePosition(int i, float normalize) const;
    // Where track i's cards are when its head is at `normalize`: one point per card, spaced
    // evenly round the track, last-to-first, so the first card trails the head.
    std::vector<glm::vec2> GetTrackPivots(int i, float normalize) const;
    static void RevertPivots(std::vector<glm::vec2>& pivots);
};

}  // namespace Dance
