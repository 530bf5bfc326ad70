#pragma once

#include <cstdint>

namespace Platform {

// Common base of everything a handle may point at (objects and components). It holds the slot
// the object owns in the registry, so that a handle taken today can tell tomorrow whether the
// object is still there.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::uint32_t slotIndex() const { return slotIndex_; }
    std::uint32_t slotGeneration() const { return slotGeneration_; }

private:
    std::uint32_t slotIndex_;
    std::uint32_t slotGeneration_;
};

}  // namespace Platform
