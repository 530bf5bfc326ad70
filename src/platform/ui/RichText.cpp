/*
 * Turns tagged text into runs of uniform style in one pass from left to right. A stack holds the
 * styles in force: its bottom entry is the caller's style, an opening tag pushes a changed copy of
 * the top, and a closing tag cuts the stack back. Text between tags takes the style on top at that
 * moment, so a piece must be emitted before its following tag is handled.
 */
#include "platform/ui/RichText.h"

#include <charconv>
#include <optional>

namespace Platform::UI {

namespace {
std::optional<Color> ParseHexColour(std::string_view hex) {
    if (hex.empty() || hex[0] != '#') return std::nullopt;
    hex.remove_prefix(1);
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    unsigned value = 0;
    auto [end, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
    // The whole string must be hex digits: from_chars stops at the first bad character without an
    // error, so the end pointer is checked as well.
    if (ec != std::errc() || end != hex.data() + hex.size()) return std::nullopt;
    // Six digits get an opaque alpha, so both forms unpack alike: ff8000 becomes ff8000ff, giving
    // red 1, green 128/255, blue 0 and alpha 1.
    if (hex.size() == 6) value = (value << 8) | 0xFFu;
    return Color{((value >> 24) & 0xFF) / 255.0f, ((value >> 16) & 0xFF) / 255.0f,
                 ((value >> 8) & 0xFF) / 255.0f, (value & 0xFF) / 255.0f};
}

struct Style {
    Color color;
    float size;
    bool bold;
    enum class Tag { None, Color, Bold, Size } tag = Tag::None;
};
}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text, Color color, float size, bool bold) {
    std::vector<Style> stack{{color, size, bold}};
    std::vector<TextRun> runs;
    auto emit = [&](std::string_view piece) {
        if (piece.empty()) return;
        const Style& s = stack.back();
        if (!runs.empty() && runs.back().color == s.color && runs.back().size == s.size &&
            runs.back().bold == s.bold) {
            runs.back().text.append(piece);
            return;
        }
        runs.push_back({std::string(piece), s.color, s.size, s.bold});
    };
    // Index 0 is never examined, so the caller's style survives stray closing tags. In
    // "<b>a<color=#ff0000>b</b>c" the </b> cuts the stack to one entry, and c gets neither bold
    // nor red.
    auto closeTag = [&](Style::Tag tag) {
        // Close the innermost open tag of this kind (and anything opened inside it).
        for (std::size_t i = stack.size(); i-- > 1;) {
            if (stack[i].tag == tag) {
                stack.resize(i);
                return;
            }
        }
    };
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t open = text.find('<', i);
        if (open == std::string_view::npos) {
            emit(text.substr(i));
            break;
        }
        emit(text.substr(i, open - i));
        const std::size_t close = text.find('>', open);
        if (close == std::string_view::npos) {
            emit(text.substr(open));
            break;
        }
        const std::string_view tag = text.substr(open + 1, close - open - 1);
        bool known = true;
        Style next = stack.back();
        if (tag == "b") {
            next.bold = true, next.tag = Style::Tag::Bold;
            stack.push_back(next);
        } else if (tag == "/b") {
            closeTag(Style::Tag::Bold);
        } else if (tag == "/color") {
            closeTag(Style::Tag::Color);
        } else if (tag == "/size") {
            closeTag(Style::Tag::Size);
        } else if (tag.starts_with("color=")) {
            if (auto c = ParseHexColour(tag.substr(6))) {
                next.color = *c, next.tag = Style::Tag::Color;
                stack.push_back(next);
            } else {
                known = false;
            }
        } else if (tag.starts_with("size=")) {
            const std::string_view num = tag.substr(5);
            int value = 0;
            auto [end, ec] = std::from_chars(num.data(), num.data() + num.size(), value);
            // Sizes must be whole numbers from 1 to 512 with nothing after them; "12.5" stops at
            // the dot and is shown as text.
            if (ec == std::errc() && end == num.data() + num.size() && value > 0 && value <= 512) {
                next.size = static_cast<float>(value), next.tag = Style::Tag::Size;
                stack.push_back(next);
            } else {
                known = false;
            }
        } else {
            known = false;
        }
        if (!known) emit(text.substr(open, close - open + 1));
        i = close + 1;
    }
    return runs;
}

}  // namespace Platform::UI
