#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/Renderer.h"

namespace Platform::UI {

// A piece of text in one style.
struct TextRun {
    std::string text;
    Color color;
    float size;
    bool bold;
};

// The rich-text subset of the game's texts: <color=#rrggbb> (or #rrggbbaa) ... </color>,
// <b> ... </b> and <size=N> ... </size>, nested. A tag that is not one of these, or is
// malformed, stays in the text as written; a closing tag without its opening one is dropped.
// Neighbouring runs of the same style are merged.
std::vector<TextRun> ParseRichText(std::string_view text, Color color, float size, bool bold);

}  // namespace Platform::UI
