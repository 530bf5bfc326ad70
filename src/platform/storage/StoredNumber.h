#pragma once

#include <cstdint>
#include <limits>
#include <optional>

namespace Platform {

// The largest count a stored 32-bit counter is read with: half the type's range, so the next
// increments cannot overflow.
constexpr std::int64_t kStoredCountMax = std::numeric_limits<std::int32_t>::max() / 2;

// A stored JSON value (nlohmann's json or ordered_json) as an integer inside [min, max], or
// nullopt for anything else: a text, a flag, null (how a NaN is written), a fraction, or a
// number outside the range. A float such as 1e300 would convert into an undefined value,
// 2^32 + 3 would wrap into 3, and a count at the top of its type overflows at the next
// increment. `min` and `max` must fit in 32 bits when the result is stored in 32.
template <typename Json>
std::optional<std::int64_t> StoredInteger(const Json& v, std::int64_t min, std::int64_t max) {
    if (!v.is_number_integer()) return std::nullopt;
    if (v.is_number_unsigned()) {
        const auto u = v.template get<std::uint64_t>();
        if (max < 0 || u > static_cast<std::uint64_t>(max) || static_cast<std::int64_t>(u) < min)
            return std::nullopt;
        return static_cast<std::int64_t>(u);
    }
    const auto n = v.template get<std::int64_t>();
    if (n < min || n > max) return std::nullopt;
    return n;
}

// The same for any 32-bit value: `out` is written only when the value is taken.
template <typename Json>
bool StoredInt32(const Json& value, std::int32_t& out) {
    const auto n = StoredInteger(value, std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max());
    if (n) out = static_cast<std::int32_t>(*n);
    return n.has_value();
}

}  // namespace Platform
