#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/gfx/Screen.h"
#include "platform/ui/RectTransform.h"

namespace Platform::UI {

namespace {
constexpr float kPi = 3.14159265358979f;
}

bool Image::SetSprite(std::string_view name) {
    Screen* screen = Screen::Instance();
    spriteName_ = std::string(name);
    unresolved_ = false;
    if (screen && screen->sprites().WaitsForPaint(name)) {
        sprite_.reset();
        unresolved_ = true;
        return true;
    }
    std::optional<Sprite> found = screen ? screen->sprites().Find(name) : std::nullopt;
    sprite_ = found;
    return found.has_value();
}

void Image::Resolve() const {
    if (!unresolved_) return;
    unresolved_ = false;
    if (Screen* screen = Screen::Instance()) sprite_ = screen->sprites().Find(spriteName_);
}

void Image::SetFillAmount(float amount) {
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

glm::vec2 Image::NativeSize() const {
    Resolve();
    return sprite_ ? glm::vec2(sprite_->source.w, sprite_->source.h) : glm::vec2(0, 0);
}

void Image::SetNativeSize() {
    Resolve();
    if (!sprite_) return;
    RectTransform& rt = rectTransform();
    const glm::vec2 parentSpan = rt.ParentRect().size * (rt.layout.anchorMax - rt.layout.anchorMin);
    rt.layout.sizeDelta = NativeSize() - parentSpan;
}

void Image::Populate(DrawList& list, const DrawContext& ctx) {
    const Color c = FinalColor(ctx.alpha);
    if (c.a <= 0) return;
    Resolve();
    UiRect r = ctx.rect;
    const TextureHandle tex = sprite_ ? sprite_->texture : TextureHandle{};
    RectF src = sprite_ ? sprite_->source : RectF{};

    if (type == Type::Sliced && sprite_ && sprite_->HasBorder()) {
        PopulateSliced(list, ctx, c);
        return;
    }
    if (type == Type::Filled && fillMethod == FillMethod::Radial360) {
        PopulateRadial(list, ctx, c);
        return;
    }
    if (type == Type::Filled) {
        if (fillAmount_ <= 0) return;
        const float f = fillAmount_;
        if (fillMethod == FillMethod::Horizontal) {
            const float w = r.size.x * f;
            if (fillOrigin == 1) r.min.x += r.size.x - w;
            r.size.x = w;
            if (sprite_) {
                const float sw = src.w * f;
                if (fillOrigin == 1) src.x += src.w - sw;
                src.w = sw;
            }
        } else {
            const float h = r.size.y * f;
            if (fillOrigin == 1) r.min.y += r.size.y - h;
            r.size.y = h;
            if (sprite_) {
                // Texture rows run top to bottom, canvas y runs up.
                const float sh = src.h * f;
                if (fillOrigin != 1) src.y += src.h - sh;
                src.h = sh;
            }
        }
    } else if (preserveAspect && sprite_ && src.w > 0 && src.h > 0) {
        const float aspect = src.w / src.h;
        if (r.size.x / r.size.y > aspect) {
            const float w = r.size.y * aspect;
            r.min.x += (r.size.x - w) * 0.5f;
            r.size.x = w;
        } else {
            const float h = r.size.x / aspect;
            r.min.y += (r.size.y - h) * 0.5f;
            r.size.y = h;
        }
    }
    DrawList::Quad q{ctx.QuadOf(r), tex, std::nullopt, c};
    if (sprite_) q.source = src;
    list.AddQuad(q);
}

void Image::PopulateSliced(DrawList& list, const DrawContext& ctx, Color c) {
    const Sprite& s = *sprite_;
    const UiRect& r = ctx.rect;
    // Borders: left, bottom, right, top in sprite pixels; scaled down together when the
    // rectangle is too small for them.
    glm::vec4 b = s.border * borderScale;
    const float sx = (b.x + b.z) > r.size.x && (b.x + b.z) > 0 ? r.size.x / (b.x + b.z) : 1.0f;
    const float sy = (b.y + b.w) > r.size.y && (b.y + b.w) > 0 ? r.size.y / (b.y + b.w) : 1.0f;
    // One factor for all four, so rounded corners stay round.
    const float shrink = std::min(sx, sy);
    b *= shrink;
    const float xs[4] = {r.min.x, r.min.x + b.x, r.max().x - b.z, r.max().x};
    const float ys[4] = {r.min.y, r.min.y + b.y, r.max().y - b.w, r.max().y};
    // Source columns left to right, rows top to bottom (texture space).
    const RectF& src = s.source;
    const float us[4] = {src.x, src.x + s.border.x, src.x + src.w - s.border.z, src.x + src.w};
    const float vs[4] = {src.y + src.h, src.y + src.h - s.border.y, src.y + s.border.w, src.y};
    // Neighbouring pieces take their shared corners from one grid: a corner rebuilt from each
    // piece's own position and size (min + size) can differ in the last bit, round to another
    // pixel and open a one-pixel seam between the pieces.
    glm::vec2 grid[4][4];
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            grid[row][col] = ctx.ToPixels({xs[col], ys[row]});
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            RectF cellSrc{us[col], vs[row + 1], us[col + 1] - us[col], vs[row] - vs[row + 1]};
            if (xs[col + 1] - xs[col] <= 0 || ys[row + 1] - ys[row] <= 0) continue;
            // Borders that meet leave no middle in the picture: stretch the texel row (or
            // column) where they meet, or the middle would show as a gap.
            if (cellSrc.w <= 0) cellSrc.x = std::min(cellSrc.x, src.x + src.w - 1), cellSrc.w = 1;
            if (cellSrc.h <= 0) cellSrc.y = std::min(cellSrc.y, src.y + src.h - 1), cellSrc.h = 1;
            // Top-left, top-right, bottom-right, bottom-left on screen; canvas y runs up.
            list.AddQuad(
                {{grid[row + 1][col], grid[row + 1][col + 1], grid[row][col + 1], grid[row][col]},
                 s.texture,
                 cellSrc,
                 c});
        }
    }
}

void Image::PopulateRadial(DrawList& list, const DrawContext& ctx, Color c) {
    if (fillAmount_ <= 0) return;
    const UiRect& r = ctx.rect;
    const glm::vec2 centre = r.center();
    const glm::vec2 half = r.size * 0.5f;
    if (half.x <= 0 || half.y <= 0) return;
    // Angles are measured clockwise from the top (the 12 o'clock of a timer), in radians.
    const float start = fillOrigin * kPi * 0.5f;
    const float sweep = fillAmount_ * 2 * kPi;
    const float dir = fillClockwise ? 1.0f : -1.0f;
    auto pointAt = [&](float a) {
        const float ang = start + dir * a;
        const glm::vec2 d(std::sin(ang), std::cos(ang));
        const float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e9f;
        const float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e9f;
        return centre + d * std::min(tx, ty);
    };
    // Sample the sweep finely, and exactly at the rectangle's corners so its edges stay
    // straight.
    std::vector<float> angles;
    const int steps = 48;
    for (int i = 0; i <= steps; ++i)
        angles.push_back(sweep * i / steps);
    for (int k = 0; k < 4; ++k) {
        const glm::vec2 corner(k == 0 || k == 1 ? half.x : -half.x,
                               k == 0 || k == 3 ? half.y : -half.y);
        float a = std::atan2(corner.x, corner.y);  // clockwise from the top
        a = dir * (a - start);
        a = std::fmod(std::fmod(a, 2 * kPi) + 2 * kPi, 2 * kPi);
        if (a < sweep) angles.push_back(a);
    }
    std::sort(angles.begin(), angles.end());
    const TextureHandle tex = sprite_ ? sprite_->texture : TextureHandle{};
    const glm::ivec2 texSize = (sprite_ && Screen::Instance() && Screen::Instance()->renderer())
                                   ? Screen::Instance()->renderer()->TextureSize(tex)
                                   : glm::ivec2(1, 1);
    const RectF src = sprite_ ? sprite_->source : RectF{0, 0, 1, 1};
    auto uvOf = [&](glm::vec2 p) {
        const glm::vec2 f = (p - r.min) / r.size;
        return glm::vec2((src.x + f.x * src.w) / std::max(texSize.x, 1),
                         (src.y + (1 - f.y) * src.h) / std::max(texSize.y, 1));
    };
    std::vector<Vertex> vertices;
    vertices.reserve(angles.size() * 3);
    const Vertex centreV{ctx.ToPixels(centre), c, uvOf(centre)};
    for (std::size_t i = 1; i < angles.size(); ++i) {
        if (angles[i] - angles[i - 1] < 1e-6f) continue;
        const glm::vec2 a = pointAt(angles[i - 1]), b = pointAt(angles[i]);
        vertices.push_back(centreV);
        vertices.push_back({ctx.ToPixels(a), c, uvOf(a)});
        vertices.push_back({ctx.ToPixels(b), c, uvOf(b)});
    }
    list.AddTriangles(tex, vertices);
}

}  // namespace Platform::UI
