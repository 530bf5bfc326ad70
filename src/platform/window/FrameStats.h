#pragma once

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace Platform {

// How long the frames took, by what the screen showed while they ran (the game names that:
// "rest", "drag", "deal", ...): the percentiles a player feels, as --frame-stats prints them at
// the end of a run. Main thread only.
class FrameStats {
public:
    struct Summary {
        std::size_t frames = 0;
        std::size_t drawn = 0;
        double p50 = 0, p95 = 0, max = 0;  // milliseconds
    };

    // One frame of `state` that took `ms` milliseconds and drew (or skipped) its picture.
    void Add(const std::string& state, double ms, bool drawn);
    // Nearest-rank percentiles of the state's frames; all zero for a state never seen.
    Summary Of(const std::string& state) const;
    // A table of every state seen, in the order they first came.
    void Print(std::FILE* out) const;

private:
    struct Samples {
        std::vector<double> ms;
        std::size_t drawn = 0;
    };
    std::map<std::string, Samples> states_;
    std::vector<std::string> order_;
};

}  // namespace Platform
