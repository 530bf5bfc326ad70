#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Platform {

// Adds the next piece of a reply body to `body` unless the body would then be longer than
// `cap`; false then, and `body` is left as it was, so the reader can stop there. A server that
// never ends its reply must not grow the game without bound.
inline bool AppendWithinCap(std::string& body, std::string_view piece, std::size_t cap) {
    if (body.size() > cap || piece.size() > cap - body.size()) return false;
    body.append(piece);
    return true;
}

}  // namespace Platform
