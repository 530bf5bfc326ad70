#pragma once

#include <cstdint>
#include <limits>

namespace Platform {

// A number read from a stored JSON document (any nlohmann JSON type) as a 32-bit integer: only
// a whole number within the range is taken. A float such as 1e300 would convert into an
// undefined value, and 2^32 + 3 would wrap into 3.
template <typename Json>
bool StoredInt32(const Json& value, std::int32_t& out) {
    if (!value.is_number_integer()) return false;
    constexpr std::int32_t most = std::numeric_limits<std::int32_t>::max();
    if (value.is_number_unsigned()) {
        if (value.template get<std::uint64_t>() > static_cast<std::uint64_t>(most)) return false;
    } else {
        const auto v = value.template get<std::int64_t>();
        if (v < std::numeric_limits<std::int32_t>::min() || v > most) return false;
    }
    out = static_cast<std::int32_t>(value.template get<std::int64_t>());
    return true;
}

}  // namespace Platform
