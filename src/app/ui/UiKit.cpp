/*
 * Draws the pictures the interface is made of and builds its controls from them. RegisterUiSprites
 * paints panels, buttons, marks and the felt in code and files them under "ui/..." names; the
 * builders in UiKit then refer to those names and tint the pale pictures with a colour. Each
 * builder makes a child object of the given parent, adds the components and returns the main one,
 * so the caller can subscribe to it or adjust it. Positions are given from the parent's upper left
 * corner with y running down, and Place turns them into anchors. FitToWidth works later, frame by
 * frame, shrinking a text whose words outgrow its box.
 */
#include "app/ui/UiKit.h"

#include <algorithm>
#include <cmath>
#include <glm/vec2.hpp>

#include "platform/core/GameObject.h"
#include "platform/gfx/ShapeRaster.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiFactory.h"

namespace App {

using namespace Platform;
using namespace Platform::UI;
namespace SR = Platform::ShapeRaster;

bool RegisterUiSprites(SpriteRegistry& sprites) {
    // The kit's pictures do not depend on the screen, so once is enough; drawing them again
    // would replace textures that images already hold, and those images would draw nothing.
    if (sprites.Has("ui/panel")) return true;
    // The &= evaluates its right side even when ok is already false, so one picture that fails
    // does not keep the later ones from being registered; the result only tells that some picture
    // failed.
    bool ok = true;
    {
        SR::RoundedRectStyle s;
        s.radius = 30;
        s.fillTop = {1, 1, 1, 1};
        s.fillBottom = {0.95f, 0.95f, 0.95f, 1};
        s.borderWidth = 2;
        s.border = {0.82f, 0.8f, 0.76f, 1};
        s.shadowSize = 14;
        s.shadowOffsetY = 5;
        s.shadow = {0, 0, 0, 0.35f};
        // The margin is the shadow's size plus its offset, 14 + 5 = 19. The slice border adds 34
        // to that, which takes in the whole corner of radius 30, so stretching a panel never bends
        // its rounding. Change the radius or the shadow and these numbers have to follow.
        const float m = 19;  // shadow margin of the picture
        ok &= sprites.Register("ui/panel", SR::RoundedRect(120, 120, s),
                               {m + 34, m + 34, m + 34, m + 34});
    }
    {
        SR::RoundedRectStyle s;
        s.radius = 26;
        s.fillTop = {1, 1, 1, 1};
        s.fillBottom = {0.8f, 0.8f, 0.8f, 1};
        s.borderWidth = 2.5f;
        s.border = {0.62f, 0.62f, 0.62f, 1};
        s.shadowSize = 7;
        s.shadowOffsetY = 4;
        s.shadow = {0, 0, 0, 0.4f};
        // As for the panel: 7 + 4 = 11 for the shadow, then 30 to take in the corner of radius 26
        // and its 2.5 wide rim.
        const float m = 11;
        ok &= sprites.Register("ui/button", SR::RoundedRect(100, 100, s),
                               {m + 30, m + 30, m + 30, m + 30});
    }
    {
        SR::RoundedRectStyle s;
        s.radius = 22;
        s.borderWidth = 3;
        s.border = {0.74f, 0.72f, 0.68f, 1};
        ok &= sprites.Register("ui/field", SR::RoundedRect(80, 80, s), {26, 26, 26, 26});
    }
    {
        // One style serves four pictures, with only the radius changed between them. For the pill
        // and the track the radius is half the height (40 of 80, 12 of 24), so their ends are half
        // circles; radius 0 makes the plain square.
        SR::RoundedRectStyle s;
        s.radius = 40;
        ok &= sprites.Register("ui/pill", SR::RoundedRect(120, 80, s), {40, 40, 40, 40});
        s.radius = 10;
        ok &= sprites.Register("ui/bar", SR::RoundedRect(40, 40, s), {12, 12, 12, 12});
        s.radius = 12;
        ok &= sprites.Register("ui/track", SR::RoundedRect(48, 24, s), {12, 12, 12, 12});
        s.radius = 0;
        ok &= sprites.Register("ui/white", SR::RoundedRect(8, 8, s));
    }
    {
        // No slice borders here: Checkbox shows this picture at its own 64 by 64, so it is not
        // stretched.
        SR::RoundedRectStyle s;
        s.radius = 14;
        s.borderWidth = 4;
        s.border = {0.6f, 0.6f, 0.6f, 1};
        ok &= sprites.Register("ui/box", SR::RoundedRect(64, 64, s));
    }
    {
        // A radius of 34 is half of 68, which makes the rounded square a full circle.
        SR::RoundedRectStyle s;
        s.radius = 34;
        s.fillTop = {1, 1, 1, 1};
        s.fillBottom = {0.9f, 0.9f, 0.9f, 1};
        s.borderWidth = 2;
        s.border = {0.7f, 0.7f, 0.7f, 1};
        s.shadowSize = 6;
        s.shadowOffsetY = 3;
        ok &= sprites.Register("ui/knob", SR::RoundedRect(68, 68, s));
    }
    ok &= sprites.Register("ui/disc", SR::Circle(128, {1, 1, 1, 1}));
    ok &= sprites.Register("ui/glow", SR::SoftDisc(64, {1, 1, 1, 1}));
    {
        // The points are pixels of the 64 by 64 picture, and the stroke width (9, then 7) must fit
        // between them and the edge: the tick's outermost point, at x = 51, leaves 13.
        const glm::vec2 tick[] = {{14, 34}, {27, 47}, {51, 18}};
        ok &= sprites.Register("ui/check", SR::Polyline(64, 64, tick, 9, {1, 1, 1, 1}));
        const glm::vec2 chevron[] = {{14, 22}, {32, 40}, {50, 22}};
        ok &= sprites.Register("ui/chevron", SR::Polyline(64, 64, chevron, 7, {1, 1, 1, 1}));
    }
    {
        std::vector<glm::vec2> star;
        // Ten corners, 36 degrees apart, alternate between the tips (radius 31) and the notches
        // (radius 13). The walk starts at -90 degrees, so corner 0 is the top tip at (32, 2) and
        // corner 1 a notch near (39.6, 22.5). The centre sits at y = 33, as the lower tips reach
        // only about 25 below it.
        for (int i = 0; i < 10; ++i) {
            const float a = -3.14159265f / 2 + i * 3.14159265f / 5;
            const float r = i % 2 == 0 ? 31.0f : 13.0f;
            star.push_back({32 + r * std::cos(a), 33 + r * std::sin(a)});
        }
        ok &= sprites.Register("ui/star", SR::Polygon(64, 64, star, {1, 1, 1, 1}));
    }
    {
        // The table's felt: a vertical gradient with a gentle darkening towards the edges.
        Platform::Image felt(64, 256);
        for (int y = 0; y < felt.height; ++y) {
            for (int x = 0; x < felt.width; ++x) {
                // The divisor is the last row, 256 - 1, so t runs from exactly 0 to exactly 1. It
                // has to change along with the picture's height.
                const float t = y / 255.0f;
                // The darkening runs across only, not up and down. In the middle columns dx is
                // near 0 and the colour is kept; at x = 0 it is about -0.98, so v is about 0.83.
                const float dx = (x - 31.5f) / 32.0f;
                const float v = 1.0f - 0.18f * dx * dx;
                const Color c =
                    (Palette::FeltTop + (Palette::FeltBottom - Palette::FeltTop) * t) * v;
                std::uint8_t* p = felt.Pixel(x, y);
                p[0] = static_cast<std::uint8_t>(c.r * 255);
                p[1] = static_cast<std::uint8_t>(c.g * 255);
                p[2] = static_cast<std::uint8_t>(c.b * 255);
                // Alpha is written outright rather than taken from c, so the felt stays opaque
                // whatever the blend and the factor v do to the colour's own alpha.
                p[3] = 255;
            }
        }
        ok &= sprites.Register("ui/felt", felt);
    }
    return ok;
}

// Finds the text beside it once, then measures again only when the words or the box have changed,
// as measuring every frame would be waste. Each new measurement starts from the full size, so a
// text that becomes shorter grows back.
void FitToWidth::LateUpdate() {
    UI::Text* t = label_.Get();
    if (t == nullptr) {
        t = gameObject().GetComponent<UI::Text>();
        if (t == nullptr) return;
        label_ = Handle<UI::Text>(t);
    }
    // A wrapping text is left alone unless the owner asked for it through wrapped, in which case
    // its height is fitted instead of its width.
    if (t->wrap && !wrapped) return;
    const glm::vec2 box = t->rectTransform().rect().size;
    // The full size is taken from the text once, the first time through. Set fontSize before that:
    // a later change from outside is not noticed, and is overwritten at the next change of words
    // or box.
    if (size_ <= 0) size_ = t->fontSize;
    if (t->text == text_ && box == box_) return;
    text_ = t->text;
    box_ = box;
    t->fontSize = size_;
    if (t->wrap) return FitHeight(*t, box.y);
    const float width = box.x;
    const float drawn = t->PreferredSize().x;
    // The second test matters when the box has a negative width: an empty text then measures 0,
    // which is more than the width, and the division below would be by zero.
    if (drawn <= width || drawn <= 0) return;
    const float smallest = size_ * least;
    // A first guess in proportion: size 44 drawn 250 wide in a box of 200 gives 44 * 200 / 250 =
    // 35.2, so 35. The loop below takes off single pixels if 35 is still too wide. At the smallest
    // size it stops, even if the text does not fit.
    float f = std::max(smallest, std::floor(size_ * width / drawn));
    t->fontSize = f;
    // Glyphs are drawn at whole pixels: a size in proportion may still be a pixel too wide.
    while (f > smallest && t->PreferredSize().x > width)
        t->fontSize = f = std::max(smallest, f - 1);
}

// Expects the text at its full size, which LateUpdate has just restored. The max lands exactly on
// the smallest size, also when that is a fraction, and this ends the loop; a text still too high
// then stays so.
void FitToWidth::FitHeight(UI::Text& t, float height) {
    const float smallest = size_ * least;
    // Lines rewrap at each size, so the height is not in proportion: step down a pixel a time.
    for (float f = size_; f > smallest && t.PreferredSize().y > height;)
        t.fontSize = f = std::max(smallest, f - 1);
}

namespace UiKit {

// Anchors and pivot all lie at the parent's upper left corner, so the size delta is the real size
// and y only needs its sign turned. Place(rt, 20, 100, 300, 50) gives position (20, -100): the top
// edge is 100 below the parent's top. It can be called again on a rect already placed, to move it.
void Place(RectTransform& rt, float x, float y, float w, float h) {
    rt.SetAnchors({0, 1}, {0, 1});
    rt.SetPivot({0, 1});
    rt.SetAnchoredPosition({x, -y});
    rt.SetSizeDelta({w, h});
}

RectTransform& Rect(GameObject& parent, const std::string& name, float x, float y, float w,
                    float h) {
    RectTransform& rt = CreateRect(parent, name);
    Place(rt, x, y, w, h);
    return rt;
}

// Anchored to all four sides, so the child follows when the parent is resized. A margin of 10
// leaves it 20 narrower and 20 lower than the parent.
RectTransform& Fill(GameObject& parent, const std::string& name, float margin) {
    return CreateRect(parent, name, {0, 0}, {1, 1}, {margin, margin}, {-margin, -margin});
}

namespace {
// Sliced drawing keeps the corners at their own size and stretches the rest, which relies on the
// borders given when the sprite was registered.
UI::Image& SlicedImage(GameObject& object, const std::string& sprite, Color color) {
    auto& image = object.AddComponent<UI::Image>();
    image.SetSprite(sprite);
    image.type = UI::Image::Type::Sliced;
    image.color = color;
    return image;
}
}  // namespace

UI::Image& Panel(GameObject& parent, const std::string& name, float x, float y, float w, float h,
                 Color color) {
    RectTransform& rt = Rect(parent, name, x, y, w, h);
    return SlicedImage(rt.gameObject(), "ui/panel", color);
}

UI::Text& Label(GameObject& parent, const LabelDef& def) {
    RectTransform& rt = Rect(parent, "Label", def.box.x, def.box.y, def.box.w, def.box.h);
    auto& t = rt.gameObject().AddComponent<UI::Text>();
    t.text = def.text;
    t.fontSize = def.size;
    t.color = def.colour;
    t.alignment = def.align;
    t.bold = def.bold;
    t.wrap = def.wrap;
    return t;
}

UI::Text& Centred(GameObject& parent, const CentredDef& def) {
    return Label(parent, {.text = def.text,
                          .box = def.box,
                          .size = def.size,
                          .colour = def.colour,
                          .align = UI::Text::Align::MiddleCenter,
                          .bold = def.bold,
                          .wrap = def.wrap});
}

// The inset is taken off on both sides, so the title stays centred on the card: a card 900 wide
// with an inset of 60 leaves 780. A longer title is set smaller by FitToWidth rather than run
// over.
UI::Text& Heading(GameObject& card, const std::string& text, float cardWidth,
                  const HeadingLook& look) {
    auto& title = Label(card, {.text = text,
                               .box = {look.inset, look.top, cardWidth - 2 * look.inset, 96},
                               .size = look.size,
                               .align = UI::Text::Align::MiddleCenter,
                               .bold = true});
    title.gameObject().SetName("Title");
    title.gameObject().AddComponent<FitToWidth>();
    return title;
}

UI::Image& Icon(GameObject& parent, const std::string& sprite, float x, float y, float size,
                const std::string& name) {
    RectTransform& rt = Rect(parent, name, x, y, size, size);
    auto& image = rt.gameObject().AddComponent<UI::Image>();
    image.SetSprite(sprite);
    image.preserveAspect = true;
    // A picture on top of a button must not take the press meant for the button.
    image.raycastTarget = false;
    return image;
}

// The label exists twice, as "Shadow" and as "Text". Code that changes the words of a button has
// to set both, or the old word shows through behind the new one.
UI::Button& Button(GameObject& parent, const std::string& label, float x, float y, float w, float h,
                   Color color) {
    RectTransform& rt = Rect(parent, label + " Button", x, y, w, h);
    SlicedImage(rt.gameObject(), "ui/button", color);
    auto& button = rt.gameObject().AddComponent<UI::Button>();
    // Air between the label and the button's rim: a longer word (a translation) is set smaller
    // rather than touch the sides. A label that fits is drawn as before.
    const float fontSize = std::min(44.0f, h * 0.42f);
    // For h = 100 the font size is 42 and the air ceil(12.6) + 8 = 21. On a narrow button the
    // tenth of the width wins: w = 120 gives 12, so the sides do not eat up the label.
    const float air = std::min(std::ceil(fontSize * 0.3f) + 8, w * 0.1f);
    // A dark copy under the label reads as an engraved shadow on any button colour.
    RectTransform& shadowRt =
        CreateRect(rt.gameObject(), "Shadow", {0, 0}, {1, 1}, {air, -3}, {-air, -3});
    // Both vertical offsets above are -3, so the box keeps its height and only sits 3 lower. Its
    // width equals that of the label's box, so the two FitToWidth components come to the same size
    // and the copies stay aligned.
    auto& shadow = shadowRt.gameObject().AddComponent<UI::Text>();
    shadow.text = label;
    shadow.bold = true;
    shadow.fontSize = fontSize;
    shadow.color = {0, 0, 0, 0.28f};
    shadowRt.gameObject().AddComponent<FitToWidth>();
    RectTransform& textRt =
        CreateRect(rt.gameObject(), "Text", {0, 0}, {1, 1}, {air, 0}, {-air, 0});
    auto& text = textRt.gameObject().AddComponent<UI::Text>();
    text.text = label;
    text.bold = true;
    text.fontSize = shadow.fontSize;
    text.color = Palette::White;
    textRt.gameObject().AddComponent<FitToWidth>();
    return button;
}

// The parts are nested: the fill lies in the box and the check in the fill. The row is 64 high,
// and its label starts at 84, which is the box plus a gap of 20, so w has to be more than 84.
UI::Toggle& Checkbox(GameObject& parent, const std::string& label, float x, float y, float w,
                     bool on) {
    RectTransform& rt = Rect(parent, label + " Toggle", x, y, w, 64);
    auto& hit = rt.gameObject().AddComponent<UI::Image>();
    hit.color = {1, 1, 1, 0};  // the whole row takes the press
    RectTransform& boxRt = Rect(rt.gameObject(), "Box", 0, 0, 64, 64);
    auto& box = boxRt.gameObject().AddComponent<UI::Image>();
    box.SetSprite("ui/box");
    RectTransform& fillRt = Rect(boxRt.gameObject(), "Fill", 0, 0, 64, 64);
    auto& fill = fillRt.gameObject().AddComponent<UI::Image>();
    fill.SetSprite("ui/box");
    fill.color = Palette::Green;
    RectTransform& checkRt = Rect(fillRt.gameObject(), "Check", 0, 0, 64, 64);
    auto& check = checkRt.gameObject().AddComponent<UI::Image>();
    check.SetSprite("ui/check");
    Label(rt.gameObject(), {.text = label, .box = {84, 0, w - 84, 64}});
    // The subscription below holds the check by reference. The check is a descendant of the
    // toggle's own object and goes with it; destroying the check alone would leave the reference
    // dangling.
    auto& toggle = rt.gameObject().AddComponent<UI::Toggle>();
    toggle.SetTargetGraphic(&box);
    toggle.SetGraphic(&fill);
    // The check rides on the fill: hide both together.
    toggle.onValueChanged.Subscribe([&check](bool v) { check.SetEnabled(v); });
    // The starting state does not count on the subscription above, so the check is set by hand on
    // the next line.
    toggle.SetIsOn(on, false);
    check.SetEnabled(on);
    return toggle;
}

// The toggles come back in the order of the labels, so an index into one fits the other. Empty
// labels give just the track and an empty vector.
std::vector<UI::Toggle*> Segmented(GameObject& parent, const std::vector<std::string>& labels,
                                   float x, float y, float w, float h, int chosen) {
    RectTransform& rt = Rect(parent, "Segments", x, y, w, h);
    auto& track = rt.gameObject().AddComponent<UI::Image>();
    track.SetSprite("ui/pill");
    track.type = UI::Image::Type::Sliced;
    track.color = Palette::Track;
    auto& group = rt.gameObject().AddComponent<UI::ToggleGroup>();
    std::vector<UI::Toggle*> toggles;
    std::vector<UI::Text*> texts;
    float fit = 1;
    // The 8 is a rim of 4 on either side, where the track shows. With w = 608 and three labels
    // each segment is 200 wide, and they start at 4, 204 and 404.
    const float segment = (w - 8) / static_cast<float>(labels.size());
    for (std::size_t i = 0; i < labels.size(); ++i) {
        RectTransform& seg = Rect(rt.gameObject(), labels[i], 4 + segment * i, 4, segment, h - 8);
        auto& hit = seg.gameObject().AddComponent<UI::Image>();
        hit.color = {1, 1, 1, 0};
        // Made before the label, so that the green pill lies under the words.
        RectTransform& onRt = Fill(seg.gameObject(), "On");
        auto& onImage = onRt.gameObject().AddComponent<UI::Image>();
        onImage.SetSprite("ui/pill");
        onImage.type = UI::Image::Type::Sliced;
        onImage.color = Palette::Green;
        auto& label = Label(seg.gameObject(), {.text = labels[i],
                                               .box = {0, 0, segment, h - 8},
                                               .size = 34,
                                               .align = UI::Text::Align::MiddleCenter,
                                               .bold = true});
        // Many segments on a narrow screen: the labels shrink alike until the longest fits.
        if (const float wide = label.PreferredSize().x; wide > segment - 16 && segment > 16)
            fit = std::min(fit, (segment - 16) / wide);
        texts.push_back(&label);
        auto& toggle = seg.gameObject().AddComponent<UI::Toggle>();
        toggle.SetTargetGraphic(&onImage);
        toggle.SetGraphic(&onImage);
        toggle.onValueChanged.Subscribe(
            [&label](bool v) { label.color = v ? Palette::White : Palette::Ink; });
        // A chosen that matches no index, such as -1, sets every segment off here. The label's
        // colour is set by hand as well, as for the check of Checkbox.
        toggle.SetIsOn(static_cast<int>(i) == chosen, false);
        label.color = static_cast<int>(i) == chosen ? Palette::White : Palette::Ink;
        toggle.SetGroup(&group);
        toggles.push_back(&toggle);
    }
    // Only now have all labels been measured, so the shrinking waits for the end of the loop. In
    // segments of 200, a longest label 230 wide gives 184 / 230 = 0.8, and every label goes from
    // 34 to 27.2.
    for (UI::Text* text : texts)
        text->fontSize *= fit;
    return toggles;
}

UI::Slider& Slider(GameObject& parent, float x, float y, float w, float value) {
    RectTransform& rt = Rect(parent, "Slider", x, y, w, 64);
    // A clear image over the full height of 64, so a press need not hit the thin track.
    auto& hit = rt.gameObject().AddComponent<UI::Image>();
    hit.color = {1, 1, 1, 0};
    // Anchored to the middle line and reaching 12 up and 12 down: 24 high, the height of the
    // "ui/track" picture, so its round ends keep their shape.
    RectTransform& trackRt =
        CreateRect(rt.gameObject(), "Track", {0, 0.5f}, {1, 0.5f}, {0, -12}, {0, 12});
    auto& track = trackRt.gameObject().AddComponent<UI::Image>();
    track.SetSprite("ui/track");
    track.type = UI::Image::Type::Sliced;
    track.color = Palette::Track;
    RectTransform& fillArea =
        CreateRect(trackRt.gameObject(), "Fill Area", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    RectTransform& fillRt =
        CreateRect(fillArea.gameObject(), "Fill", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto& fill = fillRt.gameObject().AddComponent<UI::Image>();
    fill.SetSprite("ui/track");
    fill.type = UI::Image::Type::Sliced;
    fill.color = Palette::Green;
    // The handle moves inside an area inset by its radius, so it never hangs off the ends.
    RectTransform& handleArea =
        CreateRect(rt.gameObject(), "Handle Area", {0, 0}, {1, 1}, {30, 0}, {-30, 0});
    // The handle is 60 wide, twice the inset of its area; the two numbers belong together. On a
    // slider 400 wide the area spans 30 to 370, so a handle centred on either end just touches 0
    // or 400.
    RectTransform& handleRt = CreateRect(handleArea.gameObject(), "Handle");
    handleRt.SetSizeDelta({60, 60});
    auto& knob = handleRt.gameObject().AddComponent<UI::Image>();
    knob.SetSprite("ui/knob");
    auto& slider = rt.gameObject().AddComponent<UI::Slider>();
    slider.SetTargetGraphic(&knob);
    slider.SetFillRect(&fillRt);
    slider.SetHandleRect(&handleRt);
    // The value comes last, when the fill and the handle it has to position are already known to
    // the slider.
    slider.SetValue(value, false);
    return slider;
}

UI::Dropdown& Dropdown(GameObject& parent, const std::vector<std::string>& options, float x,
                       float y, float w, float h, int value) {
    RectTransform& rt = Rect(parent, "Dropdown", x, y, w, h);
    auto& bg = rt.gameObject().AddComponent<UI::Image>();
    bg.SetSprite("ui/field");
    bg.type = UI::Image::Type::Sliced;
    auto& caption = Label(rt.gameObject(), {.box = {28, 0, w - 100, h}, .size = 36});
    // Centred in height: h = 88 puts it 20 from the top. Its 48 from w - 74 leave 26 on the right,
    // the width of the field's slice border.
    RectTransform& arrowRt = Rect(rt.gameObject(), "Arrow", w - 74, (h - 48) / 2, 48, 48);
    auto& arrow = arrowRt.gameObject().AddComponent<UI::Image>();
    arrow.SetSprite("ui/chevron");
    arrow.color = Palette::MutedInk;
    arrow.raycastTarget = false;
    auto& dropdown = rt.gameObject().AddComponent<UI::Dropdown>();
    dropdown.style.panelSprite = "ui/field";
    dropdown.style.panelColor = Palette::White;
    dropdown.style.itemSprite = "ui/bar";
    dropdown.style.selectedItemColor = {0.86f, 0.95f, 0.88f, 1};
    dropdown.style.textColor = Palette::Ink;
    dropdown.style.itemHeight = 76;
    // The order counts: the value picks one of the options and the caption shows it, so both are
    // given first.
    dropdown.SetCaption(&caption);
    dropdown.SetOptions(options);
    dropdown.SetValue(value, false);
    return dropdown;
}

UI::InputField& InputField(GameObject& parent, const std::string& placeholder, float x, float y,
                           float w, float h) {
    RectTransform& rt = Rect(parent, "Input Field", x, y, w, h);
    auto& bg = rt.gameObject().AddComponent<UI::Image>();
    bg.SetSprite("ui/field");
    bg.type = UI::Image::Type::Sliced;
    // The hint and the typed text share one box, so typing starts exactly where the hint stood.
    // The 28 on either side clears the field's slice border of 26.
    auto& hint = Label(
        rt.gameObject(),
        {.text = placeholder, .box = {28, 0, w - 56, h}, .size = 36, .colour = Palette::MutedInk});
    auto& text = Label(rt.gameObject(), {.box = {28, 0, w - 56, h}, .size = 36});
    auto& field = rt.gameObject().AddComponent<UI::InputField>();
    field.normalTint = {1, 1, 1, 1};
    field.pressedTint = {0.93f, 0.96f, 1, 1};
    field.SetTextComponent(&text);
    field.SetPlaceholder(&hint);
    return field;
}

// The frame holds a viewport that clips, the viewport holds the content, and the content holds the
// rows. The row buttons get no action here; the caller can find them by name, "Row 0" onwards.
UI::ScrollRect& List(GameObject& parent,
                     const std::vector<std::pair<std::string, std::string>>& rows, float x, float y,
                     float w, float h, float rowHeight) {
    RectTransform& rt = Rect(parent, "List", x, y, w, h);
    auto& frame = rt.gameObject().AddComponent<UI::Image>();
    frame.SetSprite("ui/field");
    frame.type = UI::Image::Type::Sliced;
    RectTransform& viewport = Fill(rt.gameObject(), "Viewport", 10);
    viewport.gameObject().AddComponent<RectMask>();
    RectTransform& content = CreateRect(viewport.gameObject(), "Content");
    // Stretched along the viewport's top edge with the pivot at the top, so the width follows the
    // viewport and the content hangs down from there. Twelve rows of 80 make it 960 high; without
    // rows the height is 0.
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    content.SetSizeDelta({0, rowHeight * rows.size()});
    for (std::size_t i = 0; i < rows.size(); ++i) {
        RectTransform& row = CreateRect(content.gameObject(), "Row " + std::to_string(i));
        row.SetAnchors({0, 1}, {1, 1});
        row.SetPivot({0.5f, 1});
        row.SetSizeDelta({0, rowHeight});
        // Each row starts where the one before ends: with rows of 80, row 3 lies at -240.
        row.SetAnchoredPosition({0, -rowHeight * i});
        auto& stripe = row.gameObject().AddComponent<UI::Image>();
        stripe.color = i % 2 == 0 ? Color{0.96f, 0.95f, 0.92f, 1} : Color{1, 1, 1, 1};
        auto& button = row.gameObject().AddComponent<UI::Button>();
        button.pressedTint = {0.85f, 0.93f, 0.87f, 1};
        RectTransform& dotRt = Rect(row.gameObject(), "Dot", 24, rowHeight / 2 - 14, 28, 28);
        auto& dot = dotRt.gameObject().AddComponent<UI::Image>();
        dot.SetSprite("ui/disc");
        // Colours change every three rows and stripes every two, so the whole pattern repeats
        // after six.
        dot.color = i % 3 == 0 ? Palette::Gold : i % 3 == 1 ? Palette::Green : Palette::Blue;
        dot.raycastTarget = false;
        // The dot ends at 24 + 28 = 52, and the text at 70 clears it. In a list 800 wide the right
        // column runs from 440 to 760; the row itself is 780 wide because of the viewport's
        // margins, so 20 stay free at its end.
        Label(row.gameObject(),
              {.text = rows[i].first, .box = {70, 0, w * 0.6f, rowHeight}, .size = 34});
        Label(row.gameObject(), {.text = rows[i].second,
                                 .box = {w * 0.55f, 0, w * 0.45f - 40, rowHeight},
                                 .size = 34,
                                 .colour = Palette::MutedInk,
                                 .align = UI::Text::Align::MiddleRight});
    }
    auto& scroll = rt.gameObject().AddComponent<UI::ScrollRect>();
    scroll.SetViewport(&viewport);
    scroll.SetContent(&content);
    return scroll;
}

}  // namespace UiKit
}  // namespace App
