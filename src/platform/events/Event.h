#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Platform {

// A multicast event: any number of handlers, called in the order they subscribed.
//
// Changing the list while it is being dispatched is allowed and well defined:
// - a handler subscribed during a dispatch is not called by that dispatch (it is by the next);
// - a handler unsubscribed during a dispatch is not called by it any more, even when its turn
//   had not come yet; the handler running at the moment may unsubscribe itself;
// - a dispatch from inside a handler (re-entrance) runs the current list in full.
// Main thread only.
template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    // Identifies one subscription. 0 is never a valid id.
    using Id = std::uint64_t;

    // Adds `handler`; returns its id for Unsubscribe. An empty handler is refused (returns 0).
    Id Subscribe(Handler handler) {
        if (!handler) return 0;
        const Id id = ++lastId_;
        entries_.push_back(Entry{id, std::move(handler), true});
        return id;
    }

    // Removes the subscription; returns false when the id is not (or no longer) subscribed.
    bool Unsubscribe(Id id) {
        for (auto& e : entries_) {
            if (e.id == id && e.live) {
                e.live = false;
                ++deadCount_;
                if (dispatchDepth_ == 0) Compact();
                return true;
            }
        }
        return false;
    }

    void Clear() {
        for (auto& e : entries_)
            e.live = false;
        deadCount_ = entries_.size();
        if (dispatchDepth_ == 0) Compact();
    }

    bool HasHandlers() const { return entries_.size() > deadCount_; }
    std::size_t HandlerCount() const { return entries_.size() - deadCount_; }

    // Calls every live handler with `args`. An exception from a handler leaves the rest of this
    // dispatch undone and reaches the caller; the list stays consistent.
    void Invoke(Args... args) {
        ++dispatchDepth_;
        struct Guard {
            Event* self;
            ~Guard() {
                if (--self->dispatchDepth_ == 0) self->Compact();
            }
        } guard{this};
        const std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (!entries_[i].live) continue;
            // A copy: the handler may subscribe others (moving the vector) while it runs.
            Handler h = entries_[i].handler;
            h(args...);
        }
    }

private:
    struct Entry {
        Id id;
        Handler handler;
        bool live;
    };
    void Compact() {
        if (deadCount_ == 0) return;
        std::vector<Entry> kept;
        kept.reserve(entries_.size() - deadCount_);
        for (auto& e : entries_)
            if (e.live) kept.push_back(std::move(e));
        entries_ = std::move(kept);
        deadCount_ = 0;
    }

    std::vector<Entry> entries_;
    Id lastId_ = 0;
    std::size_t deadCount_ = 0;
    int dispatchDepth_ = 0;
};

}  // namespace Platform
