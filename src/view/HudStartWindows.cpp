/*
 * Keeps window openers in a queue and runs at most one of them per pump.
 */
#include "view/HudStartWindows.h"

#include <utility>

void HudStartWindows::Queue(std::function<void()> open, bool first) {
    if (first)
        queue_.push_front(std::move(open));
    else
        queue_.push_back(std::move(open));
}

void HudStartWindows::Pump(bool hasLoadingWindow, bool windowShowing) {
    if (queue_.empty()) return;
    if (!hasLoadingWindow) {
        queue_.clear();
        return;
    }
    if (!playWorldEntered_ || windowShowing) return;
    std::function<void()> open = std::move(queue_.front());
    // Removed before it is called, so an opener that queues another window changes a deque already
    // settled.
    queue_.pop_front();
    open();
}

bool HudStartWindows::TakeGuide() {
    return std::exchange(guideWaiting_, false);
}
