#include "platform/window/FramePacer.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace Platform {

void FramePacer::Wait(Engine& engine, bool pictureChanged, bool minimised) {
    const IClock& clock = engine.clock();
    const double now = clock.Now();
    if (!started_) {
        started_ = true;
        frameStart_ = now;
    }
    const int fps = engine.time().targetFrameRate();
    // A hidden window needs no more than a few frames a second.
    const double interval = minimised ? 0.25 : fps > 0 ? 1.0 / fps : 0.0;
    const double slot = frameStart_ + interval;
    const double due = engine.NextFrameDue(pictureChanged);
    if (catchingUp_) {
        catchingUp_ = false;
        // The frame after a sleep only let time pass: what woke us (input, a reply) comes now.
        // A wake for a timer alone owes nothing more.
        if (due <= now) {
            frameStart_ = now;
            return;
        }
    }
    if (!idleSleep_ || due <= slot) {
        if (slot > now) waiter_.Sleep(slot - now);
        const double after = clock.Now();
        // Keep the cadence, but never try to catch up a long stall frame by frame.
        frameStart_ = after - slot > interval ? after : std::max(slot, now);
        return;
    }
    // Nothing is due before the next paced frame: sleep until something is, or an event comes,
    // but never past the heartbeat.
    const double until = std::max(slot, std::min(due, now + FrameDemand::kHeartbeat));
    waiter_.WaitForEvent(until - now);
    const double after = clock.Now();
    engine.time().ExcuseWait(after - now);
    engine.HoldInputOneFrame();
    catchingUp_ = true;
    frameStart_ = after;
    ++sleeps_;
    sleptSeconds_ += after - now;
}

}  // namespace Platform
