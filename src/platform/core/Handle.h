#pragma once

#include <cstdint>
#include <stdexcept>

#include "platform/core/Object.h"
#include "platform/core/ObjectRegistry.h"

namespace Platform {

// A non-owning reference to an object or component that knows when its target is gone. Anything
// that may outlive the target (a routine, a window, a message, a callback) holds one of these
// rather than a raw pointer. A default handle is empty and resolves to nullptr.
template <typename T>
class Handle {
public:
    Handle() = default;
    // Makes a handle to `target`; a null target gives an empty handle.
    explicit Handle(T* target) {
        if (target != nullptr) {
            index_ = target->slotIndex();
            generation_ = target->slotGeneration();
        }
    }

    // The target, or nullptr once it has been destroyed (or for an empty handle).
    T* Get() const {
        if (generation_ == 0) return nullptr;
        return static_cast<T*>(ObjectRegistry::Resolve(index_, generation_));
    }
    // The target by reference; throws std::logic_error when it is gone, so a stale handle never
    // turns into a wild reference.
    T& operator*() const {
        T* t = Get();
        if (t == nullptr) throw std::logic_error("dereferencing a handle to a destroyed object");
        return *t;
    }
    T* operator->() const { return &**this; }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsAlive() const { return Get() != nullptr; }

    friend bool operator==(const Handle& a, const Handle& b) {
        return a.index_ == b.index_ && a.generation_ == b.generation_;
    }

private:
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace Platform
