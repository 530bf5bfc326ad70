#pragma once

#include <atomic>
#include <functional>
#include <limits>
#include <mutex>

namespace Platform {

// Whether the loop owes another frame soon, or may sleep until input or a due time. A desktop
// card game sits still most of its life; building a frame nobody will see costs a core for
// nothing, so the window loop sleeps (SDL's event wait) when nothing asks for a frame.
//
// The rule for everything that changes what is drawn: a thing that animates says so.
//   - Tweens, particle bursts, moving physics bodies and routines waiting for the next frame,
//     the end of the frame or a condition say so by themselves; routines waiting for seconds and
//     delayed calls report their due time. Nothing else is needed for them.
//   - A component that moves or fades something in its own Update calls Animating() in every
//     frame in which it still has work left (Component::KeepAnimating() is the short form).
//   - A component that counts time in its Update without changing the picture in between (a
//     countdown, an alarm, a display of whole seconds) calls WakeAt / WakeIn with the moment
//     its next step is due.
//   - Work finished on another thread hands its result to the main thread and calls Poke(),
//     which ends a sleep at once.
// The safe default for code that says nothing: a frame whose picture differs from the last one
// keeps frames coming, and the loop only sleeps once the picture has stood still for a few
// frames; even then it wakes at least once per `kHeartbeat` seconds, so a forgotten countdown
// is late by under a second instead of stopping.
//
// Times are readings of the engine's clock (IClock::Now). All members but Poke() and the waker
// are main thread only.
class FrameDemand {
public:
    static constexpr double kNever = std::numeric_limits<double>::infinity();
    // The longest the loop sleeps without any due time: the safety net described above.
    static constexpr double kHeartbeat = 1.0;
    // Unchanged frames the loop still builds at the frame rate before it may sleep: an
    // animation may hold a picture for a frame or two (an easing's first steps, a delay).
    static constexpr int kSettleFrames = 3;

    // Something animates: the next frame is wanted at the frame rate.
    void Animating() { animating_ = true; }
    // A frame is wanted at clock reading `when` (none sooner because of this call).
    void WakeAt(double when) {
        if (when < due_) due_ = when;
    }

    // Any thread: a frame is wanted as soon as possible; ends the loop's sleep at once.
    void Poke();
    // Set by the backend: how to end its wait from another thread (SDL posts an event). May be
    // empty (a backend that never sleeps). Call it before any thread may Poke.
    void SetWaker(std::function<void()> waker);

    // Loop only. The clock reading at which the next frame is owed, given that the frame just
    // built ended at `now` and its picture `changed` (or not): `now` while anything animates or
    // the picture still settles, the earliest due time otherwise (kNever when none). Clears the
    // requests of the frame (each frame states its own).
    double TakeNextDue(double now, bool changed);
    // Engine only, before it hands the workers' results over: whether a Poke arrived since the
    // last call (clears it).
    bool TakePoke() { return poked_.exchange(false); }

private:
    bool animating_ = false;
    double due_ = kNever;
    int stillFrames_ = 0;
    std::atomic<bool> poked_{false};
    std::mutex wakerMutex_;
    std::function<void()> waker_;
};

}  // namespace Platform
