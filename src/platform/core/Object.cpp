/*
 * Ties an object's lifetime to its registry slot, taken on construction and released on
 * destruction.
 */
#include "platform/core/Object.h"

#include "platform/core/ObjectRegistry.h"

namespace Platform {

Object::Object() {
    auto slot = ObjectRegistry::Acquire(this);
    slotIndex_ = slot.index;
    slotGeneration_ = slot.generation;
}

Object::~Object() {
    ObjectRegistry::Release(slotIndex_, slotGeneration_);
}

}  // namespace Platform
