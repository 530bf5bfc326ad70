#pragma once

#include <cstddef>
#include <string_view>

namespace Platform {

// How deep a stored JSON text may nest. The game's own documents nest three or four levels;
// a text nested thousands deep is no document of ours, and copying, printing or comparing it
// (all recursive in the JSON library) would run out of stack.
constexpr int kStoredJsonMaxDepth = 64;

// Whether `text` nests its arrays and objects at most `maxDepth` deep, counted without parsing
// (brackets inside strings do not count), so the check itself cannot be driven deep.
inline bool NestingWithin(std::string_view text, int maxDepth = kStoredJsonMaxDepth) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

// A stored JSON text parsed without exceptions: a discarded value for text that does not
// parse or nests deeper than kStoredJsonMaxDepth. `Json` is nlohmann's json or ordered_json.
template <typename Json>
Json ParseStoredJson(std::string_view text) {
    if (!NestingWithin(text)) return Json(Json::value_t::discarded);
    return Json::parse(text, nullptr, false);
}

}  // namespace Platform
