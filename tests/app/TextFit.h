#pragma once

// Finds the texts of a window that do not fit where they are drawn: wider than their own box,
// out of (or flush against) the plate or button they sit on, or run under a picture beside
// them; and glows that poke out of the tile they light. Measured with the fonts of the screen
// in force, so any text a window holds can be checked, whatever language it is in.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace AppTest {

// The window sizes players use: three landscape screens and two phones upright.
inline const std::array<glm::ivec2, 5> kWindowSizes = {
    glm::ivec2{1280, 800}, glm::ivec2{1920, 1080}, glm::ivec2{1024, 768}, glm::ivec2{720, 1280},
    glm::ivec2{1080, 2340}};
inline std::string SizeName(const ::testing::TestParamInfo<glm::ivec2>& info) {
    return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
}

struct Box {
    glm::vec2 min{0, 0};
    glm::vec2 max{0, 0};
    glm::vec2 size() const { return max - min; }
    bool Empty() const { return max.x <= min.x || max.y <= min.y; }
    Box Intersect(const Box& o) const { return {glm::max(min, o.min), glm::min(max, o.max)}; }
    bool Holds(const Box& o, float tolerance = 0.5f) const {
        return o.min.x >= min.x - tolerance && o.min.y >= min.y - tolerance &&
               o.max.x <= max.x + tolerance && o.max.y <= max.y + tolerance;
    }
};

struct Misfit {
    std::string path;
    std::string text;
    std::string problem;
};

inline std::ostream& operator<<(std::ostream& out, const Misfit& m) {
    return out << m.path << " \"" << m.text << "\": " << m.problem;
}

class TextFit {
public:
    // The air a label keeps from the sides of the plate or button it sits on: a share of its
    // font size and the few units a button's rim takes. With less the letters touch the edge.
    static constexpr float kSideAir = 0.3f;
    static constexpr float kRim = 6;

    // Every misfit under `root` (shown objects only).
    static std::vector<Misfit> Under(Platform::GameObject& root) {
        TextFit fit;
        fit.Collect(root, nullptr, 1.0f);
        return fit.Check();
    }

private:
    // The scroll view a drawing lies in (none: null). Rows scrolled out of sight are still
    // checked against what shares their scroll view, as they will show when scrolled to.
    using Clip = const Platform::GameObject*;
    struct Drawn {
        Platform::GameObject* object;
        Box box;
        Clip clip;
        std::size_t order;  // drawings later in the walk are drawn over earlier ones
    };
    struct Label {
        Platform::UI::Text* text;
        Box rect;  // its own rectangle
        Box ink;   // where its letters are drawn
        Clip clip;
        float scale;  // canvas units per local unit
    };

    static Box WorldBox(const Platform::UI::RectTransform& rt, glm::vec2 localMin,
                        glm::vec2 localMax) {
        const glm::mat3 m = rt.LocalToWorld();
        const std::array<glm::vec2, 4> corners = {
            Platform::UI::TransformPoint(m, localMin),
            Platform::UI::TransformPoint(m, {localMin.x, localMax.y}),
            Platform::UI::TransformPoint(m, localMax),
            Platform::UI::TransformPoint(m, {localMax.x, localMin.y})};
        Box b{corners[0], corners[0]};
        for (const glm::vec2& c : corners)
            b.min = glm::min(b.min, c), b.max = glm::max(b.max, c);
        return b;
    }

    static float Factor(Platform::UI::Text::Align a, bool horizontal) {
        using A = Platform::UI::Text::Align;
        const int i = static_cast<int>(a);
        if (horizontal) return (i % 3) * 0.5f;
        return a == A::UpperLeft || a == A::UpperCenter || a == A::UpperRight   ? 1.0f
               : a == A::LowerLeft || a == A::LowerCenter || a == A::LowerRight ? 0.0f
                                                                                : 0.5f;
    }

    void Collect(Platform::GameObject& o, Clip clip, float alpha) {
        if (!o.activeSelf()) return;
        auto* rt = o.GetComponent<Platform::UI::RectTransform>();
        if (auto* group = o.GetComponent<Platform::UI::CanvasGroup>()) alpha *= group->alpha;
        if (alpha <= 0.01f) return;
        if (rt) {
            const Platform::UiRect r = rt->rect();
            const Box world = WorldBox(*rt, r.min, r.max());
            if (o.GetComponent<Platform::UI::RectMask>()) clip = &o;
            if (auto* image = o.GetComponent<Platform::UI::Image>();
                image && image->enabled() && image->color.a * alpha > 0.05f)
                images_.push_back({&o, world, clip, images_.size()});
            if (auto* text = o.GetComponent<Platform::UI::Text>();
                text && text->enabled() && !text->text.empty() && text->color.a * alpha > 0.05f) {
                const glm::vec2 size = text->PreferredSize();
                if (size.x > 0) {
                    const glm::vec2 at{
                        r.min.x + (r.size.x - size.x) * Factor(text->alignment, true),
                        r.min.y + (r.size.y - size.y) * Factor(text->alignment, false)};
                    const Box ink = WorldBox(*rt, at, at + size);
                    const float scale = world.size().x / std::max(1e-3f, r.size.x);
                    labels_.push_back({text, world, ink, clip, scale});
                }
            }
        }
        for (std::size_t i = 0; i < o.childCount(); ++i)
            Collect(o.child(i), clip, alpha);
    }

    static bool IsAncestor(const Platform::GameObject* a, const Platform::GameObject* of) {
        for (const Platform::GameObject* p = of ? of->parent() : nullptr; p; p = p->parent())
            if (p == a) return true;
        return false;
    }

    static std::string PathOf(const Platform::GameObject& o) {
        std::string path = o.name();
        for (const Platform::GameObject* p = o.parent(); p; p = p->parent())
            path = p->name() + "/" + path;
        return path;
    }

    static std::string Num(float v) {
        std::ostringstream s;
        s << std::lround(v);
        return s.str();
    }

    // The plate under a label: the nearest shown picture among its ancestors.
    const Drawn* PlateOf(const Platform::GameObject& o) const {
        const Drawn* best = nullptr;
        std::size_t depth = 0;
        for (const Drawn& d : images_) {
            if (!IsAncestor(d.object, &o)) continue;
            std::size_t k = 0;
            for (const Platform::GameObject* p = d.object; p; p = p->parent())
                ++k;
            if (!best || k > depth) best = &d, depth = k;
        }
        return best;
    }

    // A round light behind something: a glow or a halo.
    static bool IsGlow(const Platform::GameObject& o) {
        const auto* image = o.GetComponent<Platform::UI::Image>();
        if (!image) return false;
        const std::string& n = o.name();
        return image->spriteName() == "ui/glow" ||
               (image->spriteName() == "ui/disc" &&
                (n.find("Glow") != std::string::npos || n.find("Halo") != std::string::npos));
    }
    // A square tile: a box or a stretched plate.
    static bool IsTile(const Platform::GameObject& o) {
        const auto* image = o.GetComponent<Platform::UI::Image>();
        return image && (image->type == Platform::UI::Image::Type::Sliced ||
                         image->spriteName() == "ui/box");
    }

    std::vector<Misfit> Check() const {
        std::vector<Misfit> out;
        for (const Label& l : labels_) {
            Platform::GameObject& o = l.text->gameObject();
            auto add = [&](const std::string& problem) {
                out.push_back({PathOf(o), l.text->text, problem});
            };
            const glm::vec2 ink = l.ink.size(), box = l.rect.size();
            // Within a pixel or so: the wrapper measures whole words and rounds.
            if (ink.x > box.x + 1.5f)
                add("drawn " + Num(ink.x) + " wide in a box " + Num(box.x) + " wide");
            else if (l.text->wrap && ink.y > box.y + 1.0f)
                add("wraps to " + Num(ink.y) + " high in a box " + Num(box.y) + " high");
            const Drawn* plate = PlateOf(o);
            if (plate && plate->clip == l.clip) {
                const auto* image = plate->object->GetComponent<Platform::UI::Image>();
                const bool rimmed = image->type == Platform::UI::Image::Type::Sliced;
                const float air = (kSideAir * l.text->fontSize + (rimmed ? kRim : 0)) * l.scale;
                const Box inner{{plate->box.min.x + air, plate->box.min.y},
                                {plate->box.max.x - air, plate->box.max.y}};
                if (!plate->box.Holds(l.ink))
                    add("runs out of " + plate->object->name());
                else if (!inner.Holds(l.ink))
                    add("touches the sides of " + plate->object->name());
            }
            for (const Drawn& d : images_) {
                if (d.object == &o || d.clip != l.clip || IsAncestor(d.object, &o) ||
                    IsAncestor(&o, d.object) || IsGlow(*d.object))
                    continue;
                // A badge: the text's own plate, whole around it, is drawn over the picture.
                if (plate && plate->box.Holds(l.ink) && plate->order > d.order) continue;
                const Box& shown = d.box;
                const Box common = shown.Intersect(l.ink);
                // A plate it lies on whole is a background, not a cover.
                if (common.Empty() || shown.Holds(l.ink)) continue;
                if (common.size().x < 1.0f || common.size().y < 1.0f) continue;
                add("runs under " + PathOf(*d.object));
            }
        }
        // Two texts over each other (an engraved shadow, the same words a few units off, is one).
        for (std::size_t i = 0; i < labels_.size(); ++i)
            for (std::size_t j = i + 1; j < labels_.size(); ++j) {
                const Label& a = labels_[i];
                const Label& b = labels_[j];
                if (a.clip != b.clip || a.text->text == b.text->text) continue;
                const Box common = a.ink.Intersect(b.ink);
                if (common.Empty() || common.size().x < 1.0f || common.size().y < 1.0f) continue;
                out.push_back({PathOf(b.text->gameObject()), b.text->text,
                               "runs into \"" + a.text->text + "\""});
            }
        // A light around a round icon on the bare window is meant to spread; one on a square
        // tile (its own or one beside it) stays inside the tile.
        for (const Drawn& light : images_) {
            if (!IsGlow(*light.object)) continue;
            for (const Drawn& d : images_) {
                const bool near =
                    d.object == light.object->parent() ||
                    (d.object->parent() == light.object->parent() && d.object != light.object);
                if (!near || !IsTile(*d.object) || d.box.Intersect(light.box).Empty()) continue;
                if (!d.box.Holds(light.box, 1.0f))
                    out.push_back(
                        {PathOf(*light.object), "(light)", "pokes out of " + d.object->name()});
            }
        }
        return out;
    }

    std::vector<Drawn> images_;
    std::vector<Label> labels_;
};

}  // namespace AppTest
