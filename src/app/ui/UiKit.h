#pragma once

#include <string>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/gfx/Renderer.h"
#include "platform/gfx/SpriteRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace App {

// The game's colours.
namespace Palette {
inline constexpr Platform::Color FeltTop{0.07f, 0.42f, 0.27f, 1};
inline constexpr Platform::Color FeltBottom{0.02f, 0.22f, 0.14f, 1};
inline constexpr Platform::Color Panel{0.99f, 0.97f, 0.93f, 1};
inline constexpr Platform::Color Ink{0.15f, 0.18f, 0.2f, 1};
inline constexpr Platform::Color MutedInk{0.45f, 0.47f, 0.5f, 1};
inline constexpr Platform::Color Green{0.2f, 0.66f, 0.33f, 1};
inline constexpr Platform::Color Gold{0.97f, 0.7f, 0.2f, 1};
inline constexpr Platform::Color Red{0.86f, 0.27f, 0.24f, 1};
inline constexpr Platform::Color Blue{0.2f, 0.5f, 0.86f, 1};
inline constexpr Platform::Color Track{0.86f, 0.84f, 0.8f, 1};
inline constexpr Platform::Color White{1, 1, 1, 1};
inline constexpr Platform::Color Bar{0.03f, 0.16f, 0.1f, 0.92f};
}  // namespace Palette

// Keeps a text inside its box: while a one-line text is drawn wider, or a wrapped one taller,
// its font is made smaller, down to `least` of the size it was given (then it is left to spill,
// which the looks' test reports). For texts that change under a fixed box: names, counts, and
// words that read longer in another language. Measured again only when the text or the box
// changes.
class FitToWidth : public Platform::Component {
public:
    float least = 0.6f;
    // A wrapped text is left alone unless this is set (some size their wrapped text themselves).
    bool wrapped = false;

    void LateUpdate() override;

private:
    void FitHeight(Platform::UI::Text& t, float height);

    // The text it keeps in its box, found once (every kit button carries two of these).
    Platform::Handle<Platform::UI::Text> label_;
    float size_ = 0;
    std::string text_;
    glm::vec2 box_{-1, -1};
};

// The UI kit's pictures, drawn by code and registered by name ("ui/panel", "ui/button", ...).
// Call once the screen exists; returns false when a picture could not be uploaded.
bool RegisterUiSprites(Platform::SpriteRegistry& sprites);

// Builders of the game's widgets in its own look. Positions are in the parent's canvas units
// from its upper-left corner (x right, y down), which is how screens are sketched.
namespace UiKit {
using Platform::UI::RectTransform;

// Places `rt` at (x, y) from the parent's upper-left corner with size (w, h).
void Place(RectTransform& rt, float x, float y, float w, float h);
RectTransform& Rect(Platform::GameObject& parent, const std::string& name, float x, float y,
                    float w, float h);
// Fills the parent with margins.
RectTransform& Fill(Platform::GameObject& parent, const std::string& name, float margin = 0);

Platform::UI::Image& Panel(Platform::GameObject& parent, const std::string& name, float x, float y,
                           float w, float h, Platform::Color color = Palette::Panel);
// A box in the parent's units from its upper-left corner.
struct Box {
    float x = 0, y = 0, w = 0, h = 0;
};

// What a label shows and where: `Label(parent, {.text = "Score", .box = {40, 20, 300, 60},
// .size = 44, .bold = true})`. A long text spills out of its box unless it wraps.
struct LabelDef {
    std::string text = {};
    Box box;
    float size = 38;
    Platform::Color colour = Palette::Ink;
    Platform::UI::Text::Align align = Platform::UI::Text::Align::MiddleLeft;
    bool bold = false;
    bool wrap = false;
};
Platform::UI::Text& Label(Platform::GameObject& parent, const LabelDef& def);

// A label set in the middle of its box, taking more lines when it is wider than the box.
struct CentredDef {
    std::string text = {};
    Box box;
    float size = 38;
    Platform::Color colour = Palette::Ink;
    bool bold = false;
    bool wrap = true;
};
Platform::UI::Text& Centred(Platform::GameObject& parent, const CentredDef& def);

// How a window's title sits on its card: `inset` kept free on both sides (where a close mark
// may be, so the title stays in the middle of the window), its top edge `top` units down.
struct HeadingLook {
    float inset = 40;
    float top = 36;
    float size = 62;
};
// A window's title across the top of its card, `cardWidth` units wide: centred, bold and set
// smaller while it reads wider than its room. The object is named "Title".
Platform::UI::Text& Heading(Platform::GameObject& card, const std::string& text, float cardWidth,
                            const HeadingLook& look = {});

// A picture `size` units square, kept in its proportions and blind to presses.
Platform::UI::Image& Icon(Platform::GameObject& parent, const std::string& sprite, float x, float y,
                          float size, const std::string& name = "Icon");

// A checked handle to a widget just built, for the screen that keeps it.
template <typename T>
Platform::Handle<T> H(T& t) {
    return Platform::Handle<T>(&t);
}

Platform::UI::Button& Button(Platform::GameObject& parent, const std::string& label, float x,
                             float y, float w, float h, Platform::Color color = Palette::Green);
Platform::UI::Toggle& Checkbox(Platform::GameObject& parent, const std::string& label, float x,
                               float y, float w, bool on);
// A row of segments of which one is chosen; returns the toggles, in order.
std::vector<Platform::UI::Toggle*> Segmented(Platform::GameObject& parent,
                                             const std::vector<std::string>& labels, float x,
                                             float y, float w, float h, int chosen);
Platform::UI::Slider& Slider(Platform::GameObject& parent, float x, float y, float w, float value);
Platform::UI::Dropdown& Dropdown(Platform::GameObject& parent,
                                 const std::vector<std::string>& options, float x, float y, float w,
                                 float h, int value);
Platform::UI::InputField& InputField(Platform::GameObject& parent, const std::string& placeholder,
                                     float x, float y, float w, float h);
// A clipped, draggable list of rows (left text, right text).
Platform::UI::ScrollRect& List(Platform::GameObject& parent,
                               const std::vector<std::pair<std::string, std::string>>& rows,
                               float x, float y, float w, float h, float rowHeight = 84);
}  // namespace UiKit

}  // namespace App
