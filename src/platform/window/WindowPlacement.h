#pragma once

#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

// Where and how large a desktop window opens, worked out without a window: the size that fits
// the screen's usable area, the desktop's scale, and the geometry kept from the last run.
// Pure functions; the SDL backend feeds them what the system reports.
struct WindowPlacement {
    // The last run's window, in window points: its normal (not maximised) size and position,
    // and whether it was maximised.
    struct Geometry {
        glm::ivec2 size{0, 0};
        glm::ivec2 position{0, 0};
        bool maximised = false;
    };

    // The largest size of the same shape as `wanted` that fits `usable` once the frame the
    // window manager draws around it (`frame`: left + right, top + bottom) is added; `wanted`
    // itself when it fits. Never below `minimum` on either side.
    static glm::ivec2 Fit(glm::ivec2 wanted, glm::ivec2 usable, glm::ivec2 frame,
                          glm::ivec2 minimum);

    // The desktop's scale factor, as the toolkits read it: GDK_SCALE (a whole number) when it is
    // set, else the X resources' Xft.dpi over 96, else 1. Kept between 1 and 4; a value that
    // does not read as a number counts as unset.
    static float DesktopScale(const char* gdkScale, std::optional<float> xftDpi);
    // Xft.dpi in the text of the X resource database (lines "name:\tvalue"); nothing when it is
    // missing or not a positive number.
    static std::optional<float> XftDpi(std::string_view resources);

    // The kept geometry as one line of text, and back. Decode refuses (nothing) a text that is
    // not one it wrote, or whose size is not between 64 and 16384 points.
    static std::string Encode(const Geometry& geometry);
    static std::optional<Geometry> Decode(std::string_view text);
};

}  // namespace Platform
