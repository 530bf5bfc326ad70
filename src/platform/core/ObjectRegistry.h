#pragma once

#include <cstdint>
#include <vector>

namespace Platform {

class Object;

// The slot table behind every handle: an index plus a generation. A slot's generation grows when
// its object goes, so a stale handle finds a different generation and resolves to nothing instead
// of to whatever object took the slot next. Main thread only, like the object tree itself.
class ObjectRegistry {
public:
    struct Slot {
        std::uint32_t index;
        std::uint32_t generation;
    };

    // Gives `object` a free slot. The registry does not own the object.
    static Slot Acquire(Object* object);
    // Frees the slot; handles holding (index, generation) resolve to nullptr from now on.
    // Releasing a slot twice, or with a wrong generation, does nothing.
    static void Release(std::uint32_t index, std::uint32_t generation);
    // The live object in the slot, or nullptr when the slot was released or reused since.
    static Object* Resolve(std::uint32_t index, std::uint32_t generation);
    // Number of live objects; for diagnostics and leak checks in tests.
    static std::size_t LiveCount();

private:
    struct Entry {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };
    static std::vector<Entry>& Entries();
    static std::vector<std::uint32_t>& FreeList();
    static std::size_t& Live();
};

}  // namespace Platform
