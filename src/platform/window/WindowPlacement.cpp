/*
 * Works out a window's size, the desktop scale and the saved geometry line from plain values, with
 * no shared state and no window at hand. XftDpi pulls a number out of the resource text, and its
 * result is the second argument DesktopScale falls back on when the first gives no usable whole
 * number. Encode and Decode are a pair: the field order and the two state words must change in
 * both together. Input that cannot be used gives an empty optional, or in Fit and DesktopScale a
 * fallback value.
 */
#include "platform/window/WindowPlacement.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <glm/common.hpp>
#include <sstream>

namespace Platform {

glm::ivec2 WindowPlacement::Fit(glm::ivec2 wanted, glm::ivec2 usable, glm::ivec2 frame,
                                glm::ivec2 minimum) {
    // The frame comes off first because `wanted` is the size inside it. A side can reach zero or
    // go negative here, which the next line catches before the division.
    const glm::ivec2 room = usable - frame;
    if (wanted.x <= 0 || wanted.y <= 0 || room.x <= 0 || room.y <= 0) return wanted;
    if (wanted.x <= room.x && wanted.y <= room.y) return wanted;
    // Same shape, so a landscape window stays landscape and the table's layout is the one
    // asked for.
    const double scale =
        std::min(static_cast<double>(room.x) / wanted.x, static_cast<double>(room.y) / wanted.y);
    // For example, 1600x800 wanted in a room of 800x600 gives ratios 0.5 and 0.75; the smaller one
    // wins and the result is 800x400. Rounding down keeps a fraction from pushing a side past the
    // room.
    glm::ivec2 fitted{static_cast<int>(std::floor(wanted.x * scale)),
                      static_cast<int>(std::floor(wanted.y * scale))};
    // Applied to each side on its own, after the scaling: with a minimum of 640x480, 800x400
    // becomes 800x480. The minimum therefore wins over both the shape and the room.
    return glm::max(fitted, minimum);
}

float WindowPlacement::DesktopScale(const char* gdkScale, std::optional<float> xftDpi) {
    float scale = 1.0f;
    int whole = 0;
    const std::string_view text = gdkScale != nullptr ? gdkScale : "";
    // from_chars stops at the first character that is no digit, so the check on `end` is what
    // refuses "1.5" or "2x" and lets the DPI decide instead.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), whole);
    if (!text.empty() && error == std::errc() && end == text.data() + text.size() && whole > 0)
        scale = static_cast<float>(whole);
    else if (xftDpi)
        scale = *xftDpi / 96.0f;
    // 144 dpi gives 1.5 and stays; 72 dpi gives 0.75 and is raised to 1.
    return std::clamp(scale, 1.0f, 4.0f);
}

std::optional<float> WindowPlacement::XftDpi(std::string_view resources) {
    constexpr std::string_view kName = "Xft.dpi:";
    std::size_t at = 0;
    while (at < resources.size()) {
        // Without a closing newline find returns npos, and the minimum turns that into the end of
        // the text, so the last line is read too.
        const std::size_t end = std::min(resources.find('\n', at), resources.size());
        std::string_view line = resources.substr(at, end - at);
        at = end + 1;
        if (line.substr(0, kName.size()) != kName) continue;
        line.remove_prefix(kName.size());
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
            line.remove_prefix(1);
        // from_chars for floats is not in every library this builds with; strtof wants a
        // terminated string.
        const std::string value(line);
        char* stop = nullptr;
        const float dpi = std::strtof(value.c_str(), &stop);
        // strtof leaves `stop` at the start when it read no number. The first line with the name
        // decides: a bad value there ends the search, and later lines are not tried.
        if (stop == value.c_str() || !std::isfinite(dpi) || dpi <= 0.0f) return std::nullopt;
        return dpi;
    }
    return std::nullopt;
}

std::string WindowPlacement::Encode(const Geometry& g) {
    std::ostringstream out;
    out << "window " << g.size.x << ' ' << g.size.y << ' ' << g.position.x << ' ' << g.position.y
        << ' ' << (g.maximised ? "maximised" : "normal") << '\n';
    return out.str();
}

std::optional<WindowPlacement::Geometry> WindowPlacement::Decode(std::string_view text) {
    std::istringstream in{std::string(text)};
    std::string tag, state, rest;
    Geometry g;
    if (!(in >> tag >> g.size.x >> g.size.y >> g.position.x >> g.position.y >> state))
        return std::nullopt;
    // The last test reads on after the state word, so one more word on the line or below it
    // refuses the text; trailing white space does not.
    if (tag != "window" || (state != "maximised" && state != "normal") || (in >> rest))
        return std::nullopt;
    constexpr int kLow = 64, kHigh = 16384;
    if (g.size.x < kLow || g.size.y < kLow || g.size.x > kHigh || g.size.y > kHigh)
        return std::nullopt;
    // Negative positions are valid, as on a screen left of the main one, so the limit is on the
    // distance from zero.
    if (std::abs(g.position.x) > kHigh || std::abs(g.position.y) > kHigh) return std::nullopt;
    g.maximised = state == "maximised";
    return g;
}

}  // namespace Platform
