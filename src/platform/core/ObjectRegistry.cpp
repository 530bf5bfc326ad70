/*
 * Lends table slots to live objects and tells whether an index and generation still name one.
 * Released indexes go on a free list and are reused last in, first out; the generation changes at
 * release, so older pairs stop matching.
 */
#include "platform/core/ObjectRegistry.h"

namespace Platform {

std::vector<ObjectRegistry::Entry>& ObjectRegistry::Entries() {
    // Built on first use, so objects created during static initialization still find a ready
    // table.
    static std::vector<Entry> entries;
    return entries;
}

std::vector<std::uint32_t>& ObjectRegistry::FreeList() {
    static std::vector<std::uint32_t> freeList;
    return freeList;
}

std::size_t& ObjectRegistry::Live() {
    static std::size_t live = 0;
    return live;
}

ObjectRegistry::Slot ObjectRegistry::Acquire(Object* object) {
    auto& entries = Entries();
    auto& freeList = FreeList();
    std::uint32_t index;
    if (!freeList.empty()) {
        index = freeList.back();
        freeList.pop_back();
    } else {
        index = static_cast<std::uint32_t>(entries.size());
        entries.emplace_back();
    }
    entries[index].object = object;
    ++Live();
    return {index, entries[index].generation};
}

void ObjectRegistry::Release(std::uint32_t index, std::uint32_t generation) {
    auto& entries = Entries();
    if (index >= entries.size()) return;
    Entry& entry = entries[index];
    // Slot 4 released at generation 1 moves to 2, so a second Release(4, 1) stops here and the
    // index is not put on the free list twice.
    if (entry.object == nullptr || entry.generation != generation) return;
    entry.object = nullptr;
    ++entry.generation;
    // Generation 0 is never handed out, so a default handle can never match a slot.
    if (entry.generation == 0) entry.generation = 1;
    FreeList().push_back(index);
    --Live();
}

Object* ObjectRegistry::Resolve(std::uint32_t index, std::uint32_t generation) {
    auto& entries = Entries();
    if (index >= entries.size()) return nullptr;
    const Entry& entry = entries[index];
    return entry.generation == generation ? entry.object : nullptr;
}

std::size_t ObjectRegistry::LiveCount() {
    return Live();
}

}  // namespace Platform
