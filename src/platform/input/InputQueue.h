#pragma once

#include <vector>

#include "platform/input/InputEvent.h"

namespace Platform {

// The hand-over between a backend (SDL events, or the headless runner's script) and whoever
// reads input (the UI event system). The backend pushes at any time on the main thread; at the
// start of each frame the engine moves what was pushed into the frame's events, which stay
// readable for the whole frame. The queue also keeps the primary pointer's state.
class InputQueue {
public:
    // Queues an event for the next frame.
    void Push(const InputEvent& event) { pending_.push_back(event); }

    // This frame's events, in the order they were pushed.
    const std::vector<InputEvent>& frameEvents() const { return frame_; }
    bool pointerDown() const { return pointerDown_; }
    float pointerX() const { return pointerX_; }
    float pointerY() const { return pointerY_; }
    std::size_t pendingCount() const { return pending_.size(); }

    // Marks this frame's first unclaimed key event of `kind` and `key` as claimed (see
    // InputEvent::claimed) and returns whether there was one. For a reader that acts on a key
    // which another reader would also act on: the Escape that cancels a picked-up card is not
    // also the back key.
    bool Claim(InputEvent::Kind kind, int key);

    // Engine only: makes the pending events this frame's events.
    void BeginFrame();
    // Engine only: a frame without events; what is pending waits for the next frame.
    void HoldFrame() { frame_.clear(); }

private:
    std::vector<InputEvent> pending_;
    std::vector<InputEvent> frame_;
    bool pointerDown_ = false;
    float pointerX_ = 0.0f;
    float pointerY_ = 0.0f;
};

}  // namespace Platform
