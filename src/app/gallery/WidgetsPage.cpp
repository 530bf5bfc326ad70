/*
 * Builds the page of the UI kit's widgets in four panels: buttons and rich text, choices, value
 * displays, and a text field with a list. BuildWidgetsPage places the panels, stacked in portrait
 * and in two columns in landscape, and each section function lays out its widgets at offsets from
 * its own panel's corner, from y = 100 down to clear the heading. The contents are fixed samples;
 * the volume slider is the one widget given a handler here, which rewrites the percentage beside
 * it.
 */
#include <string>
#include <vector>

#include "app/gallery/GalleryPages.h"
#include "app/ui/UiKit.h"
#include "platform/core/GameObject.h"

namespace App {

using namespace Platform;
using namespace Platform::UI;

namespace {
constexpr float kGap = 30;
constexpr float kPad = 50;

// One card of the page: a panel with a heading; returns the panel's object.
GameObject& Section(GameObject& parent, const std::string& title, float x, float y, float w,
                    float h) {
    auto& panel = UiKit::Panel(parent, title, x, y, w, h);
    UiKit::Label(panel.gameObject(),
                 {.text = title, .box = {kPad, 24, w - 2 * kPad, 56}, .size = 40, .bold = true});
    return panel.gameObject();
}

void Buttons(GameObject& s, float w) {
    // Three buttons with two gaps of 24 between them: at w = 1020 each is about 290 wide.
    const float bw = (w - 2 * kPad - 2 * 24) / 3;
    UiKit::Button(s, "Play", kPad, 100, bw, 110, Palette::Green);
    UiKit::Button(s, "Hint", kPad + bw + 24, 100, bw, 110, Palette::Gold);
    auto& locked = UiKit::Button(s, "Locked", kPad + 2 * (bw + 24), 100, bw, 110, Palette::Red);
    locked.interactable = false;
    UiKit::Label(
        s, {.text = "Score <b>1250</b>   <color=#2e9d4f>+50</color>   <size=28>Moves 42</size>   "
                    "<color=#d9443a>♥</color><color=#263238>♠</color>",
            .box = {kPad, 226, w - 2 * kPad, 60}});
}

void Choices(GameObject& s, float w) {
    UiKit::Checkbox(s, "Sound", kPad, 100, 260, true);
    UiKit::Checkbox(s, "Music", kPad + 290, 100, 260, false);
    UiKit::Segmented(s, {"Draw 1", "Draw 3", "Vegas"}, kPad, 190, w - 2 * kPad, 84, 0);
    UiKit::Dropdown(s,
                    {"Automatic", "Portrait", "Landscape", "Left-handed", "Right-handed",
                     "Large cards", "Small cards"},
                    kPad, 294, w - 2 * kPad, 90, 0);
}

void Values(GameObject& s, float w) {
    UiKit::Label(s, {.text = "Volume", .box = {kPad, 100, 200, 64}, .size = 36});
    // The slider starts at 0.7 and the label's text is written to match, since the handler below
    // runs only on a change. At w = 1020 the slider spans 270 to 850 and the label begins at 860.
    auto& slider = UiKit::Slider(s, kPad + 220, 100, w - 2 * kPad - 340, 0.7f);
    auto& value = UiKit::Label(s, {.text = "70%",
                                   .box = {w - kPad - 110, 100, 110, 64},
                                   .size = 36,
                                   .colour = Palette::MutedInk,
                                   .align = Text::Align::MiddleRight});
    // Adding 0.5 before the cast rounds to the nearest whole percent: 0.704 gives 70 and 0.996
    // gives 100. The label is held by bare reference, which works because it shares the slider's
    // panel.
    slider.onValueChanged.Subscribe(
        [&value](float v) { value.text = std::to_string(static_cast<int>(v * 100 + 0.5f)) + "%"; });

    // Horizontal fill: the day's wins towards the next box.
    UiKit::Label(s, {.text = "Daily wins", .box = {kPad, 190, 240, 60}, .size = 36});
    // Leaves 220 for the caption and 160 for the count. At w = 1020 the bar is 540 long and ends
    // at 810, ten units before the count's box.
    const float barW = w - 2 * kPad - 220 - 160;
    RectTransform& track = UiKit::Rect(s, "Daily Track", kPad + 220, 200, barW, 40);
    auto& trackImage = track.gameObject().AddComponent<UI::Image>();
    trackImage.SetSprite("ui/bar");
    trackImage.type = UI::Image::Type::Sliced;
    trackImage.color = Palette::Track;
    RectTransform& fillRt = UiKit::Fill(track.gameObject(), "Fill");
    auto& fill = fillRt.gameObject().AddComponent<UI::Image>();
    fill.SetSprite("ui/white");
    fill.type = UI::Image::Type::Filled;
    fill.fillMethod = UI::Image::FillMethod::Horizontal;
    // Must agree with the "3/10" written below; nothing ties the two together.
    fill.SetFillAmount(0.3f);
    fill.color = Palette::Gold;
    UiKit::Label(s, {.text = "3/10",
                     .box = {w - kPad - 150, 190, 150, 60},
                     .size = 36,
                     .colour = Palette::MutedInk,
                     .align = Text::Align::MiddleRight});

    // Radial fill: a timer, and a ring made of two discs.
    UiKit::Label(s, {.text = "Next gift", .box = {kPad, 280, 240, 90}, .size = 36});
    RectTransform& timer = UiKit::Rect(s, "Timer", kPad + 220, 270, 110, 110);
    auto& back = timer.gameObject().AddComponent<UI::Image>();
    back.SetSprite("ui/disc");
    back.color = Palette::Track;
    RectTransform& sweepRt = UiKit::Fill(timer.gameObject(), "Sweep");
    // Covers the back disc exactly, so the unfilled 0.35 shows the track colour. The time beside
    // it is fixed text and does not count down.
    auto& sweep = sweepRt.gameObject().AddComponent<UI::Image>();
    sweep.SetSprite("ui/disc");
    sweep.type = UI::Image::Type::Filled;
    sweep.fillMethod = UI::Image::FillMethod::Radial360;
    sweep.SetFillAmount(0.65f);
    sweep.color = Palette::Blue;
    UiKit::Label(s, {.text = "<b>04:12</b> left",
                     .box = {kPad + 360, 280, 300, 90},
                     .size = 36,
                     .colour = Palette::MutedInk});
}

void InputAndList(GameObject& s, float w, float h) {
    UiKit::InputField(s, "Player name", kPad, 100, w - 2 * kPad, 90);
    std::vector<std::pair<std::string, std::string>> rows;
    // Makes deals #1037 to #1888. Every fourth one is won, so i = 4 reads "Deal #1148" and "Won in
    // 88 s".
    for (int i = 1; i <= 24; ++i)
        rows.push_back({"Deal #" + std::to_string(1000 + i * 37),
                        i % 4 == 0 ? "Won in " + std::to_string(60 + i * 7) + " s" : "Winnable"});
    // The list takes the height under the text field, less the bottom padding: a panel 360 high
    // leaves it 96.
    UiKit::List(s, rows, kPad, 214, w - 2 * kPad, h - 214 - kPad);
}
}  // namespace

void BuildWidgetsPage(GalleryPageContext& ctx) {
    GameObject& area = ctx.area;
    struct Card {
        const char* title;
        float height;
    };
    // The last height is 0 because it is never read; that panel gets whatever the others leave,
    // worked out in each branch below.
    const Card cards[] = {
        {"Buttons and text", 310}, {"Choices", 410}, {"Values", 400}, {"Input and lists", 0}};
    if (ctx.portrait) {
        const float w = std::min(ctx.size.x, 1020.0f);
        const float x = (ctx.size.x - w) / 2;
        float y = 0;
        Buttons(Section(area, cards[0].title, x, y, w, cards[0].height), w);
        y += cards[0].height + kGap;
        Choices(Section(area, cards[1].title, x, y, w, cards[1].height), w);
        y += cards[1].height + kGap;
        Values(Section(area, cards[2].title, x, y, w, cards[2].height), w);
        y += cards[2].height + kGap;
        // With an area 1620 high, y is 1210 here and 410 remains. On a shorter area the panel
        // keeps 360 and reaches past the bottom edge, so that the list still has some height.
        const float rest = std::max(360.0f, ctx.size.y - y);
        InputAndList(Section(area, cards[3].title, x, y, w, rest), w, rest);
        return;
    }
    // Landscape: two columns.
    const float w = std::min((ctx.size.x - kGap) / 2, 900.0f);
    // Splits the spare width evenly on both sides, which centres the pair of columns once the 900
    // cap applies.
    const float x0 = (ctx.size.x - (2 * w + kGap)) / 2, x1 = x0 + w + kGap;
    Buttons(Section(area, cards[0].title, x0, 0, w, cards[0].height), w);
    Choices(Section(area, cards[1].title, x0, cards[0].height + kGap, w, cards[1].height), w);
    Values(Section(area, cards[2].title, x1, 0, w, cards[2].height), w);
    // Only the panel above in this column counts: an area 870 high leaves 440. The floor of 300
    // still gives the list 36.
    const float rest = std::max(300.0f, ctx.size.y - cards[2].height - kGap);
    InputAndList(Section(area, cards[3].title, x1, cards[2].height + kGap, w, rest), w, rest);
}

}  // namespace App
