/*
 * Collects frame durations per state name and condenses them into percentiles. Add only appends,
 * so memory grows with every frame; the sorting waits until Of, which Print calls once per row.
 */
#include "platform/window/FrameStats.h"

#include <algorithm>
#include <cmath>

namespace Platform {

void FrameStats::Add(const std::string& state, double ms, bool drawn) {
    auto [it, added] = states_.try_emplace(state);
    // The map iterates by name, so first-seen order is kept here, each name once.
    if (added) order_.push_back(state);
    it->second.ms.push_back(ms);
    it->second.drawn += drawn ? 1 : 0;
}

FrameStats::Summary FrameStats::Of(const std::string& state) const {
    Summary s;
    const auto it = states_.find(state);
    // Past this point there is at least one sample, which rank's clamp and back() need.
    if (it == states_.end() || it->second.ms.empty()) return s;
    std::vector<double> ms = it->second.ms;
    std::sort(ms.begin(), ms.end());
    // The smallest value at or above the given share of the frames.
    auto rank = [&ms](double share) {
        // With 10 frames, 0.95 gives ceil(9.5) = 10, so index 9, the slowest; 0.50 gives index 4.
        const auto n = static_cast<std::size_t>(std::ceil(share * ms.size()));
        return ms[std::clamp<std::size_t>(n, 1, ms.size()) - 1];
    };
    s.frames = ms.size();
    s.drawn = it->second.drawn;
    s.p50 = rank(0.50);
    s.p95 = rank(0.95);
    s.max = ms.back();
    return s;
}

void FrameStats::Print(std::FILE* out) const {
    std::fprintf(out, "frame times (ms) by state\n%-10s %7s %7s %8s %8s %8s\n", "state", "frames",
                 "drawn", "p50", "p95", "max");
    for (const std::string& state : order_) {
        const Summary s = Of(state);
        std::fprintf(out, "%-10s %7zu %7zu %8.2f %8.2f %8.2f\n", state.c_str(), s.frames, s.drawn,
                     s.p50, s.p95, s.max);
    }
}

}  // namespace Platform
