#pragma once

#include <string>
#include <vector>

#include "platform/events/Event.h"

namespace Platform {

// Typed text, beside the key events of InputQueue: a key press is not a character (dead keys,
// input methods, a phone's on-screen keyboard), so the backend hands over the characters the
// system composed. Text input is off until a control asks for it (which on a phone shows the
// keyboard). Main thread only; one per process.
class TextInput {
public:
    static TextInput& Get();

    // Backend: characters typed, UTF-8.
    void Push(std::string utf8) { pending_.push_back(std::move(utf8)); }
    // Takes what was typed since the last call.
    std::vector<std::string> TakeAll() {
        std::vector<std::string> out;
        out.swap(pending_);
        return out;
    }

    bool active() const { return active_; }
    // A control starts or stops taking text; the backend follows activeChanged.
    void SetActive(bool active) {
        if (active == active_) return;
        active_ = active;
        if (!active) pending_.clear();
        activeChanged.Invoke(active);
    }
    Event<bool> activeChanged;

private:
    std::vector<std::string> pending_;
    bool active_ = false;
};

}  // namespace Platform
