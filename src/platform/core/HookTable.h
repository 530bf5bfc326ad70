#pragma once

#include <string_view>
#include <vector>

namespace Platform {

// A seam's hooks as one table: each hook's name, whether it is set now, and for a hook that may
// stay empty, the reason. A seam that others fill in (a struct of std::function members, or a
// class's static hooks) lists every hook it declares in its table, next to the declarations;
// the booted game's wiring test walks the tables and fails on a required hook left empty, and
// the same test fails on a hook declared in a seam but missing from its table.
struct HookEntry {
    std::string_view name;
    bool set = false;
    // Empty: the booted game must set the hook. Otherwise why it may stay empty.
    std::string_view optionalBecause;
};

struct HookTable {
    // The seam as the code names it ("ViewLinks", "StageManager::ViewHooks", "Sound").
    std::string_view seam;
    std::vector<HookEntry> hooks;
};

// An entry for a hook the booted game must set; `hook` is anything that tests as a bool (a
// std::function, a pointer, a handle).
template <typename F>
HookEntry Required(std::string_view name, const F& hook) {
    return {name, static_cast<bool>(hook), {}};
}

// An entry for a hook that may stay empty, with the reason (never empty).
template <typename F>
HookEntry Optional(std::string_view name, const F& hook, std::string_view because) {
    return {name, static_cast<bool>(hook), because};
}

}  // namespace Platform
