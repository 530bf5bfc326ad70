#pragma once

#include <deque>
#include <functional>

// The windows the display opens by itself as the table starts (the guide, the offline gift,
// the day's gifts, a stored-data notice): they open one after another, each once the loading
// window has gone and no other window shows. Main thread only.
class HudStartWindows {
public:
    // Queues `open`; `first` puts it before those waiting.
    void Queue(std::function<void()> open, bool first = false);
    bool Waiting() const { return !queue_.empty(); }
    // The loading window has gone: play has begun and the queue may open its windows.
    void EnterPlayWorld() { playWorldEntered_ = true; }
    // Opens the next window when nothing else shows. `hasLoadingWindow` false (a bare display)
    // means play began at once and nothing waits for it, so the queue is dropped.
    void Pump(bool hasLoadingWindow, bool windowShowing);

    // The guide belongs to the deal a start lays out by itself: a guide still waiting for its
    // turn is dropped when another deal is laid out.
    void DropGuide() { guideWaiting_ = false; }
    void MarkGuideWaiting() { guideWaiting_ = true; }
    // True once for a guide still waiting: the guide's turn came and it may open.
    bool TakeGuide();

private:
    std::deque<std::function<void()>> queue_;
    bool playWorldEntered_ = false;
    bool guideWaiting_ = false;
};
