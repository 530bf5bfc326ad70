// What a later opaque drawing hides is not drawn: the frame must come out as if everything had
// been drawn in order, pixel for pixel, in whole frames and in frames drawn in part.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/Renderer.h"
#include "platform/gfx/ShapeRaster.h"
#include "platform/ui/DrawList.h"

namespace Platform::UI {
namespace {

// Each scene's quads lie wholly inside this frame, the lowest edge being the fanned column's at y
// 99, so no difference can fall outside the pixels compared.
constexpr int kWidth = 160, kHeight = 120;

// A card: opaque inside, anti-aliased round corners, a border and a face that is not flat (so
// that a piece drawn from the wrong place of the picture shows).
Image CardPicture(Color face) {
    ShapeRaster::RoundedRectStyle style;
    style.radius = 5;
    style.fillTop = style.fillBottom = face;
    style.borderWidth = 1.5f;
    style.border = {0.2f, 0.2f, 0.2f, 1};
    Image image = ShapeRaster::RoundedRect(30, 44, style);
    // The range stays clear of the 5-pixel corners and the border. Only red is written, so alpha
    // and the picture's opaque part are unchanged. The sum wraps past 255: (6, 8) gives 78, while
    // (23, 35) gives 312, stored as 56.
    for (int y = 8; y < 36; ++y)
        for (int x = 6; x < 24; ++x)
            image.Pixel(x, y)[0] = static_cast<std::uint8_t>(x * 9 + y * 3);
    return image;
}

DrawList::Quad Upright(TextureHandle texture, float x, float y, float w, float h,
                       Color color = {1, 1, 1, 1}) {
    DrawList::Quad q;
    q.corners = {glm::vec2{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    q.texture = texture;
    q.color = color;
    return q;
}

DrawList::Quad Turned(TextureHandle texture, glm::vec2 centre, float w, float h, float degrees) {
    const float a = degrees * 3.14159265f / 180.0f;
    // Half of each edge, turned; adding and subtracting the two gives the corners in the same
    // order as Upright. For 30 x 44 at 17 degrees, across is about (14.3, 4.4) and down (-6.4,
    // 21.0), so a centre of (45, 42) puts the first corner near (37.1, 16.6).
    const glm::vec2 across{std::cos(a) * w / 2, std::sin(a) * w / 2};
    const glm::vec2 down{-std::sin(a) * h / 2, std::cos(a) * h / 2};
    DrawList::Quad q;
    q.corners = {centre - across - down, centre + across - down, centre + across + down,
                 centre - across + down};
    q.texture = texture;
    return q;
}

// One step of a scene: a quad, or a clip pushed or popped.
struct Step {
    // The kind decides which field is read: quad for Draw, clip for Push, neither for Pop.
    enum Kind { Draw, Push, Pop } kind = Draw;
    DrawList::Quad quad{};
    RectF clip{};
};

struct Case {
    std::string name;
    // A function and not a ready list, because the textures exist only once the test has made its
    // renderer, after the table of cases is built.
    std::function<std::vector<Step>(TextureHandle card, TextureHandle other)> scene;
};

Step D(const DrawList::Quad& q) {
    return {Step::Draw, q, {}};
}

void Add(DrawList& list, const Step& s) {
    if (s.kind == Step::Draw) list.AddQuad(s.quad);
    if (s.kind == Step::Push) list.PushClip(s.clip);
    if (s.kind == Step::Pop) list.PopClip();
}

class HiddenDrawing : public ::testing::TestWithParam<Case> {};

TEST_P(HiddenDrawing, FrameIsTheSameAsDrawingEverything) {
    auto renderer = Renderer::Offscreen(kWidth, kHeight);
    const TextureHandle card = renderer->CreateTexture(CardPicture({0.95f, 0.95f, 0.9f, 1}));
    const TextureHandle other = renderer->CreateTexture(CardPicture({0.2f, 0.3f, 0.8f, 1}));
    // Without an opaque part no card could hide another, and the comparison would pass without
    // testing anything.
    ASSERT_TRUE(renderer->OpaquePart(card)) << "the card's middle is opaque";
    const std::vector<Step> steps = GetParam().scene(card, other);
    const Color table{0.1f, 0.45f, 0.2f, 1};
    // Drawn as one list: what later cards hide is left out.
    DrawList list;
    for (const Step& s : steps)
        Add(list, s);
    // Drawn one step at a time, each its own list: nothing comes later to hide anything. The
    // clips a step sits in are pushed with it.
    auto reference = [&](const RectF* only) {
        // The whole frame gets the table colour before any clip is set, so pixels outside the part
        // start out equal in both ways of drawing.
        renderer->Clear(table);
        if (only) renderer->PushClip(*only);
        std::vector<RectF> clips;
        for (const Step& s : steps) {
            if (s.kind == Step::Push) clips.push_back(s.clip);
            // A scene must never pop more than it pushed: pop_back on an empty vector is
            // undefined.
            if (s.kind == Step::Pop) clips.pop_back();
            if (s.kind != Step::Draw) continue;
            DrawList one;
            for (const RectF& c : clips)
                one.PushClip(c);
            one.AddQuad(s.quad);
            for (std::size_t i = 0; i < clips.size(); ++i)
                one.PopClip();
            // The same rectangle goes to the renderer's clip and to Execute, just as in culled, so
            // the two results differ only in how the steps are split into lists.
            one.Execute(*renderer, only);
        }
        if (only) renderer->PopClip();
        return renderer->ReadPixels();
    };
    auto culled = [&](const RectF* only) {
        renderer->Clear(table);
        if (only) renderer->PushClip(*only);
        list.Execute(*renderer, only);
        if (only) renderer->PopClip();
        return renderer->ReadPixels();
    };
    // This cuts through cards and does not just surround them: the fanned column starts at y 10,
    // above the part's top at 18.
    const RectF part{25, 18, 61, 47};
    // The cast gives both elements one type, which a loop over a braced list needs.
    for (const RectF* only : {static_cast<const RectF*>(nullptr), &part}) {
        const Image want = reference(only), got = culled(only);
        ASSERT_EQ(want.rgba.size(), got.rgba.size());
        int differing = 0, firstX = -1, firstY = -1;
        // All four bytes must match, with no tolerance. The count goes up only on a mismatch, and
        // its old value of 0 marks the first, whose place is kept for the message.
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (std::memcmp(want.Pixel(x, y), got.Pixel(x, y), 4) != 0 && differing++ == 0)
                    firstX = x, firstY = y;
        EXPECT_EQ(differing, 0) << GetParam().name << (only ? ", drawn in part" : ", whole")
                                << ": first at (" << firstX << ", " << firstY << ")";
    }
}

const Case kCases[] = {
    {"a stack of cards at one place",
     [](TextureHandle card, TextureHandle other) {
         std::vector<Step> s;
         for (int i = 0; i < 6; ++i)
             s.push_back(D(Upright(i % 2 ? card : other, 30, 20, 30, 44)));
         return s;
     }},
    {"a fanned column",
     [](TextureHandle card, TextureHandle other) {
         std::vector<Step> s;
         // Tops run from y 10 to 55, so each card leaves a 9-pixel strip of the one beneath
         // showing.
         for (int i = 0; i < 6; ++i)
             s.push_back(D(Upright(i % 2 ? card : other, 40, 10.0f + 9 * i, 30, 44)));
         return s;
     }},
    {"cards overlapping across a corner",
     [](TextureHandle card, TextureHandle other) {
         // The last card covers x 50..65, y 30..56 of the middle one, so what remains visible
         // there is an L and not a single rectangle.
         return std::vector<Step>{D(Upright(other, 20, 20, 30, 44)),
                                  D(Upright(card, 35, 30, 30, 44)),
                                  D(Upright(other, 50, 12, 30, 44))};
     }},
    {"a see-through card on top hides nothing",
     [](TextureHandle card, TextureHandle other) {
         return std::vector<Step>{D(Upright(other, 30, 20, 30, 44)),
                                  D(Upright(card, 30, 20, 30, 44, {1, 1, 1, 0.5f}))};
     }},
    {"a card drawn larger than its picture hides only what its picture would",
     [](TextureHandle card, TextureHandle other) {
         // The cover is 1.5 times its picture's size, so its opaque part has to be scaled with it,
         // and the see-through corners grow too.
         return std::vector<Step>{D(Upright(other, 30, 20, 30, 44)),
                                  D(Upright(card, 24, 14, 45, 66))};
     }},
    {"a cover cut by its clip hides only inside the clip",
     [](TextureHandle card, TextureHandle other) {
         // The clip keeps the cover's top 20 rows; the lower card must still show from y 40 to 64.
         return std::vector<Step>{D(Upright(other, 30, 20, 30, 44)),
                                  {Step::Push, {}, RectF{30, 20, 30, 20}},
                                  D(Upright(card, 30, 20, 30, 44)),
                                  {Step::Pop, {}, {}}};
     }},
    {"a turned card under an opaque card",
     [](TextureHandle card, TextureHandle other) {
         // The turned card reaches from about x 24 to 66 and y 17 to 67, so it sticks out past the
         // cover's left and top edges.
         return std::vector<Step>{D(Turned(other, {45, 42}, 30, 44, 17)),
                                  D(Upright(card, 38, 30, 30, 44))};
     }},
    {"a plain fill over cards, and cards over it",
     [](TextureHandle card, TextureHandle other) {
         // The fill has no texture and full alpha. It hides part of the first card and is itself
         // partly hidden by the last, over x 50..76, y 40..56.
         return std::vector<Step>{D(Upright(other, 30, 20, 30, 44)),
                                  D(Upright({}, 36, 26, 40, 30, {0.7f, 0.1f, 0.1f, 1})),
                                  D(Upright(card, 50, 40, 30, 44))};
     }},
};

INSTANTIATE_TEST_SUITE_P(Scenes, HiddenDrawing, ::testing::ValuesIn(kCases),
                         [](const auto& info) {
                             std::string name;
                             // Test names may hold only letters, digits and underscores and must
                             // be unique, so case names must still differ after this: "a fanned
                             // column" becomes "a_fanned_column". The cast is needed because
                             // isalnum is undefined for negative values.
                             for (char c : info.param.name)
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

}  // namespace
}  // namespace Platform::UI
