/*
 * Builds the page of moving things: five looping tweens, a card flying to and fro, a particle
 * fountain and four cards bouncing in a box. BuildMotionPage divides the area into panels, stacked
 * in portrait and in two columns in landscape, and hands each demo its panel's width, plus the
 * height where the panel takes what is left over. The demos only set things up; afterwards the
 * tweens, the bodies and the fountain's repeating call carry the motion. The endless tweens run
 * until the gallery kills them before its next rebuild.
 */
#include <string>

#include "app/gallery/GalleryPages.h"
#include "app/ui/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Screen.h"
#include "platform/physics/Body2D.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ParticleBurst.h"
#include "platform/ui/Tween.h"
#include "platform/ui/UiFactory.h"

namespace App {

using namespace Platform;
using namespace Platform::UI;

namespace {
constexpr float kGap = 30;
constexpr float kPad = 50;

// Throws a burst every so often.
class Fountain final : public Component {
public:
    explicit Fountain(ParticleBurst& burst) : burst_(&burst) {}

protected:
    void Start() override {
        // The interval of 1.4 is just above the particle lifetime of 1.3 that Particles sets, so
        // the bursts stay apart.
        InvokeRepeating("burst", 0.1, 1.4, [this] {
            // The handle is asked on every call, so a burst that has been destroyed is skipped.
            if (ParticleBurst* b = burst_.Get()) b->Emit();
        });
    }

private:
    Handle<ParticleBurst> burst_;
};

GameObject& Section(GameObject& parent, const std::string& title, float x, float y, float w,
                    float h) {
    auto& panel = UiKit::Panel(parent, title, x, y, w, h);
    UiKit::Label(panel.gameObject(),
                 {.text = title, .box = {kPad, 24, w - 2 * kPad, 56}, .size = 40, .bold = true});
    return panel.gameObject();
}

UI::Image& Picture(GameObject& parent, const std::string& name, const std::string& sprite, float x,
                   float y, float w, float h, Color color) {
    RectTransform& rt = UiKit::Rect(parent, name, x, y, w, h);
    // The pivot moves to the middle so that scaling and turning happen about the centre. The
    // position must then name the centre too, with y negative because the layout counts downwards:
    // x 82, y 110 and a size of 120 give (142, -170).
    rt.SetPivot({0.5f, 0.5f});
    rt.SetAnchoredPosition({x + w / 2, -(y + h / 2)});
    auto& image = rt.gameObject().AddComponent<UI::Image>();
    image.SetSprite(sprite);
    image.color = color;
    image.raycastTarget = false;
    return image;
}

// A small playing card drawn from kit parts: a white rounded face with a suit sign.
RectTransform& MiniCard(GameObject& parent, const std::string& name, const std::string& sign,
                        Color ink, float w) {
    RectTransform& rt = CreateRect(parent, name);
    // The height is 1.4 times the width. Bouncing relies on this ratio for its bounds, so change
    // both together.
    rt.SetSizeDelta({w, w * 1.4f});
    auto& face = rt.gameObject().AddComponent<UI::Image>();
    face.SetSprite("ui/field");
    face.type = UI::Image::Type::Sliced;
    face.raycastTarget = false;
    RectTransform& label = UiKit::Fill(rt.gameObject(), "Sign");
    auto& text = label.gameObject().AddComponent<Text>();
    text.text = sign;
    text.fontSize = w * 0.55f;
    text.color = ink;
    return rt;
}

void TweenShowcase(GameObject& s, float w) {
    const float cell = (w - 2 * kPad) / 5;
    const char* names[] = {"Scale", "Rotate", "Colour", "Fade", "Fill"};
    for (int i = 0; i < 5; ++i)
        UiKit::Label(s, {.text = names[i],
                         .box = {kPad + cell * i, 250, cell, 50},
                         .size = 32,
                         .colour = Palette::MutedInk,
                         .align = Text::Align::MiddleCenter});
    // At w = 1020 a cell is 184 wide, the picture is capped at 120 and the offset that centres it
    // is 32. The cap also makes the pictures end at y = 230, above the captions at 250.
    const float size = std::min(cell - 20, 120.0f);
    const float y = 110, off = (cell - size) / 2;

    auto& pulse = Picture(s, "Pulse", "ui/star", kPad + off, y, size, size, Palette::Gold);
    Tweens::Scale(pulse.rectTransform(), {1.25f, 1.25f}, 0.6)
        ->SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::PingPong);

    auto& spin = Picture(s, "Spin", "ui/star", kPad + cell + off, y, size, size, Palette::Red);
    // A full turn ends in the pose it began with, and linear easing keeps the speed constant, so
    // the restart of the loop does not show.
    Tweens::Rotation(spin.rectTransform(), -360, 2.4)->SetEase(Ease::Linear).SetLoops(-1);

    auto& chip =
        Picture(s, "Chip", "ui/disc", kPad + 2 * cell + off, y, size, size, Palette::Green);
    Tweens::Colour(chip, Palette::Blue, 1.0)
        ->SetEase(Ease::InOutQuad)
        .SetLoops(-1, LoopType::PingPong);

    auto& fadeImage =
        Picture(s, "Fade", "ui/disc", kPad + 3 * cell + off, y, size, size, Palette::Gold);
    // The fade acts on a group's alpha and leaves the image's own colour alone.
    auto& group = fadeImage.gameObject().AddComponent<CanvasGroup>();
    Tweens::Alpha(group, 0.15f, 0.9)->SetEase(Ease::InOutSine).SetLoops(-1, LoopType::PingPong);

    auto& ringBack =
        Picture(s, "Ring", "ui/disc", kPad + 4 * cell + off, y, size, size, Palette::Track);
    (void)ringBack;
    // Same place and size as the disc before it, and created later so that it is drawn on top; the
    // track colour shows wherever this one is not filled.
    auto& ring =
        Picture(s, "Ring Fill", "ui/disc", kPad + 4 * cell + off, y, size, size, Palette::Blue);
    ring.type = UI::Image::Type::Filled;
    ring.fillMethod = UI::Image::FillMethod::Radial360;
    // Runs from 1 down to 0, so the ring empties in 1.5 seconds and then starts full again. Both
    // lambdas hold a bare reference to the image, so the tween must end before the image is
    // destroyed.
    Tweens::Float(
        ring, [&ring] { return ring.fillAmount(); }, [&ring](float v) { ring.SetFillAmount(v); },
        0.0f, 1.5)
        ->From({1, 0, 0, 0})
        .SetEase(Ease::Linear)
        .SetLoops(-1);
}

void Slide(GameObject& s, float w) {
    RectTransform& track = UiKit::Rect(s, "Slide Track", kPad, 110, w - 2 * kPad, 180);
    auto& lane = track.gameObject().AddComponent<UI::Image>();
    lane.SetSprite("ui/bar");
    lane.type = UI::Image::Type::Sliced;
    lane.color = {0.09f, 0.45f, 0.29f, 1};
    RectTransform& card = MiniCard(track.gameObject(), "Flying Card", "♥", Palette::Red, 100);
    // Anchored to the middle of the lane's left edge, so x counts from that edge. At w = 1020 the
    // lane is 920 long and the card travels between 80 and 840, the same distance from either end.
    card.SetAnchors({0, 0.5f}, {0, 0.5f});
    card.SetAnchoredPosition({80, 0});
    Tweens::AnchoredPosition(card, {w - 2 * kPad - 80, 0}, 1.1)
        ->SetEase(Ease::InOutCubic)
        .SetDelay(0.3)
        .SetLoops(-1, LoopType::PingPong);
}

void Particles(GameObject& s, float w, float h) {
    RectTransform& box = UiKit::Rect(s, "Sky", kPad, 100, w - 2 * kPad, h - 100 - kPad);
    auto& sky = box.gameObject().AddComponent<UI::Image>();
    sky.SetSprite("ui/bar");
    sky.type = UI::Image::Type::Sliced;
    sky.color = {0.07f, 0.13f, 0.22f, 1};
    box.gameObject().AddComponent<RectMask>();  // clips the particles, its children
    RectTransform& emitter = UiKit::Fill(box.gameObject(), "Burst");
    auto& burst = emitter.gameObject().AddComponent<ParticleBurst>();
    if (Screen* screen = Screen::Instance()) burst.sprite = screen->sprites().Find("ui/star");
    burst.color = Palette::Gold;
    burst.count = 28;
    burst.lifetime = 1.3f;
    burst.speedMin = 250, burst.speedMax = 650;
    burst.gravity = {0, -700};
    burst.startSize = 46, burst.endSize = 14;
    emitter.gameObject().AddComponent<Fountain>(burst);
    auto& button = UiKit::Button(s, "Burst", w - kPad - 220, 24, 220, 64, Palette::Blue);
    // Asks for 40 particles instead of relying on the count set above. The bare reference holds
    // because the button and the burst sit in the same panel and go together.
    button.onClick.Subscribe([&burst] { burst.Emit(40); });
}

void Bouncing(GameObject& s, float w, float h) {
    RectTransform& box = UiKit::Rect(s, "Box", kPad, 100, w - 2 * kPad, h - 100 - kPad);
    auto& floor = box.gameObject().AddComponent<UI::Image>();
    floor.SetSprite("ui/bar");
    floor.type = UI::Image::Type::Sliced;
    floor.color = {0.09f, 0.45f, 0.29f, 1};
    box.gameObject().AddComponent<RectMask>();
    // Half the box's size. The positions and bounds below count from the box's centre, so they run
    // from -half to +half.
    const glm::vec2 half = glm::vec2(w - 2 * kPad, h - 100 - kPad) * 0.5f;
    const char* signs[] = {"♠", "♥", "♦", "♣"};
    for (int i = 0; i < 4; ++i) {
        const float cw = 90;
        // This test gives red for 1, 2 and 3; the lines below set the spade and the club to ink.
        RectTransform& card = MiniCard(box.gameObject(), std::string("Card ") + signs[i], signs[i],
                                       i % 2 == 1 || i == 2 ? Palette::Red : Palette::Ink, cw);
        if (i == 0 || i == 3)
            card.gameObject().GetComponentInChildren<Text>()->color = Palette::Ink;
        card.SetAnchoredPosition({-half.x + 80 + i * 120.0f, half.y - 90});
        auto& body = card.gameObject().AddComponent<Body2D>();
        // The bounds limit the card's centre, so they are the box shrunk by half a card on each
        // side. A card 90 wide is 126 tall, which takes off 45 and 63; at w = 1020 the centre
        // stays between -415 and 415.
        body.bounds = UiRect{{-half.x + cw / 2, -half.y + cw * 0.7f},
                             {2 * half.x - cw, 2 * half.y - cw * 1.4f}};
        body.bounciness = 0.86f;
        body.gravity = {0, -1800};
        // Each card gets a stronger push than the one before, from (260, 300) to (530, 750), so
        // their paths differ.
        body.AddImpulse({260.0f + 90 * i, 300.0f + 150 * i});
    }
}
}  // namespace

void BuildMotionPage(GalleryPageContext& ctx) {
    GameObject& area = ctx.area;
    if (ctx.portrait) {
        const float w = std::min(ctx.size.x, 1020.0f);
        const float x = (ctx.size.x - w) / 2;
        float y = 0;
        TweenShowcase(Section(area, "Tweens", x, y, w, 320), w);
        y += 320 + kGap;
        Slide(Section(area, "Eased flight", x, y, w, 320), w);
        y += 320 + kGap;
        // The lower two panels share what is left. With an area 1620 high, 700 is used up by here
        // and each gets 445.
        const float rest = (ctx.size.y - y - kGap) / 2;
        Particles(Section(area, "Particles", x, y, w, rest), w, rest);
        y += rest + kGap;
        Bouncing(Section(area, "Bouncing cards", x, y, w, rest), w, rest);
        return;
    }
    // An area 1860 wide would allow 915 per column; the cap makes it 900, and the two columns then
    // start at 15 and 945.
    const float w = std::min((ctx.size.x - kGap) / 2, 900.0f);
    const float x0 = (ctx.size.x - (2 * w + kGap)) / 2, x1 = x0 + w + kGap;
    TweenShowcase(Section(area, "Tweens", x0, 0, w, 320), w);
    Slide(Section(area, "Eased flight", x0, 320 + kGap, w, 320), w);
    const float rest = (ctx.size.y - kGap) / 2;
    Particles(Section(area, "Particles", x1, 0, w, rest), w, rest);
    Bouncing(Section(area, "Bouncing cards", x1, rest + kGap, w, rest), w, rest);
}

}  // namespace App
