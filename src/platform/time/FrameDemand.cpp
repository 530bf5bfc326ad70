/*
 * Decides when the next frame is due and lets other threads cut the wait short.
 */
#include "platform/time/FrameDemand.h"

#include <utility>

namespace Platform {

void FrameDemand::Poke() {
    // Set before the waker runs, so a woken loop already sees it.
    poked_.store(true);
    std::lock_guard lock(wakerMutex_);
    if (waker_) waker_();
}

void FrameDemand::SetWaker(std::function<void()> waker) {
    std::lock_guard lock(wakerMutex_);
    waker_ = std::move(waker);
}

double FrameDemand::TakeNextDue(double now, bool changed) {
    stillFrames_ = changed ? 0 : stillFrames_ + 1;
    double due = due_;
    // With kSettleFrames at 3, two unchanged frames still return `now`; the third may sleep. The
    // poke is only read here; TakePoke clears it.
    if (animating_ || stillFrames_ < kSettleFrames || poked_.load()) due = now;
    animating_ = false;
    due_ = kNever;
    return due;
}

}  // namespace Platform
