/*
 * Turns attribute text into typed values. The overloads share Whole, which trims the text and
 * accepts it only if the number fills the rest.
 */
#include "economy/XMLSerializationMaster.h"

#include <cctype>
#include <cmath>

namespace Economy {

namespace {
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}
template <typename V>
bool Whole(std::string_view text, V& out) {
    const std::string_view s = Trim(text);
    if (s.empty()) return false;
    const char* first = s.data();
    // from_chars does not accept a leading plus sign.
    if (*first == '+') ++first;
    const auto [end, ec] = std::from_chars(first, s.data() + s.size(), out);
    // For an int32, "12abc" and "3000000000" both fail. On failure out may have changed: "12abc"
    // leaves 12 in it.
    return ec == std::errc() && end == s.data() + s.size();
}
}  // namespace

bool SerializationTools::ChangeValueType(std::string_view text, std::int32_t& out) {
    return Whole(text, out);
}
bool SerializationTools::ChangeValueType(std::string_view text, std::int64_t& out) {
    return Whole(text, out);
}
// from_chars also reads "inf" and "nan", which are refused here.
bool SerializationTools::ChangeValueType(std::string_view text, float& out) {
    return Whole(text, out) && std::isfinite(out);
}
// "0" is false and "2" true; the word "true" is refused.
bool SerializationTools::ChangeValueType(std::string_view text, bool& out) {
    std::int32_t v = 0;
    if (!Whole(text, v)) return false;
    out = v != 0;
    return true;
}

}  // namespace Economy
