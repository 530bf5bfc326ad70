#include "platform/ui/DrawList.h"

#include <cmath>
#include <cstring>
#include <glm/common.hpp>

namespace Platform::UI {

namespace {
// FNV-1a over explicitly chosen fields (never over raw structs: padding bytes are undefined).
struct Hasher {
    std::uint64_t h = 1469598103934665603ull;
    void Bytes(const void* p, std::size_t n) {
        const auto* b = static_cast<const std::uint8_t*>(p);
        for (std::size_t i = 0; i < n; ++i) {
            // Each byte is mixed into the running value, so the order of the calls matters: the
            // same fields fed in another order give another hash.
            h ^= b[i];
            h *= 1099511628211ull;
        }
    }
    void F(float f) {
        // The comparison is true for -0 as well, and the assignment then replaces its differing
        // bit pattern with that of +0.
        if (f == 0.0f) f = 0.0f;  // -0 and +0 draw the same
        Bytes(&f, sizeof f);
    }
    void U(std::uint32_t u) { Bytes(&u, sizeof u); }
    void V(glm::vec2 v) { F(v.x), F(v.y); }
    void C(const Color& c) { F(c.r), F(c.g), F(c.b), F(c.a); }
    void R(const RectF& r) { F(r.x), F(r.y), F(r.w), F(r.h); }
    // The generation is hashed too, so a texture that takes over an index does not pass for the
    // earlier one.
    void T(TextureHandle t) { U(t.index), U(t.generation); }
};

RectF Intersect(const RectF& a, const RectF& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Strict comparisons: 0..10 and 10..20 only touch and do not overlap. An empty rectangle lying
// inside another does pass, so callers that must ignore empty ones check the size themselves.
bool Overlap(const RectF& a, const RectF& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

RectF Union(const RectF& a, const RectF& b) {
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const float x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

// Whole pixels around the points, one pixel wider for anti-aliased and rounded edges.
RectF BoundsOf(const glm::vec2* points, std::size_t count) {
    // Reads points[0], so count must be at least 1; AddTriangles returns early on an empty list
    // for this reason.
    glm::vec2 lo = points[0], hi = points[0];
    for (std::size_t i = 1; i < count; ++i)
        lo = glm::min(lo, points[i]), hi = glm::max(hi, points[i]);
    // Points from 10.4 to 20.2 give 9..22: floor 10 less 1, and ceil 21 plus 1.
    lo = glm::floor(lo) - glm::vec2(1), hi = glm::ceil(hi) + glm::vec2(1);
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Adds `r` to `rects`, merged with every area it touches until it touches none.
void AddMerged(std::vector<RectF>& rects, RectF r) {
    // A drawing clipped away entirely has empty bounds and adds no area.
    if (r.w <= 0 || r.h <= 0) return;
    // The search restarts after each merge because the grown rectangle may now reach one that was
    // passed over before. Each merge removes an element, so the loop ends, and the list stays free
    // of overlaps if it was so before.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < rects.size(); ++i) {
            if (Overlap(rects[i], r)) {
                r = Union(rects[i], r);
                rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(i));
                merged = true;
                break;
            }
        }
    }
    rects.push_back(r);
}

bool Inside(const RectF& inner, const RectF& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// Exact comparisons: a quad turned by even a tiny angle, mirrored or without extent fails and
// takes the general path in Execute.
bool AxisAligned(const DrawList::Quad& q) {
    const auto& c = q.corners;
    return c[0].y == c[1].y && c[1].x == c[2].x && c[2].y == c[3].y && c[3].x == c[0].x &&
           c[1].x > c[0].x && c[3].y > c[0].y;
}
}  // namespace

// Everything goes together, since commands hold indices into the other vectors.
void DrawList::Clear() {
    entries_.clear();
    clipStack_.clear();
    commands_.clear();
    quads_.clear();
    batches_.clear();
    vertices_.clear();
    indices_.clear();
    clips_.clear();
}

void DrawList::Record(std::uint64_t hash, RectF bounds, bool whole) {
    Hasher h;
    // Continues from the drawing's own hash and mixes in the clip in force, so moving a mask marks
    // the drawings under it as changed even if they stayed put.
    h.h = hash;
    if (!clipStack_.empty()) {
        h.R(clipStack_.back());
        bounds = Intersect(bounds, clipStack_.back());
    }
    // Added even when the clip leaves nothing of the bounds, or later entries would no longer line
    // up with their drawing commands.
    entries_.push_back({h.h, bounds, whole});
}

void DrawList::AddQuad(const Quad& quad) {
    if (quad.color.a <= 0.0f) return;
    commands_.push_back({Kind::Quad, static_cast<std::uint32_t>(quads_.size())});
    quads_.push_back(quad);
    Hasher h;
    for (const auto& c : quad.corners)
        h.V(c);
    h.T(quad.texture);
    h.U(quad.source ? 1 : 0);
    if (quad.source) h.R(*quad.source);
    h.C(quad.color);
    // An upright picture at another size than its own is drawn from a copy at that size (see
    // Renderer::Draw), which a clip cuts exactly; only a turned one must be drawn whole.
    const bool whole = quad.texture.generation != 0 && !AxisAligned(quad);
    Record(h.h, BoundsOf(quad.corners.data(), 4), whole);
}

void DrawList::AddTriangles(TextureHandle texture, const std::vector<Vertex>& vertices,
                            const std::vector<int>& indices) {
    if (vertices.empty()) return;
    // The offsets are taken before the vertices and indices are appended, so they mark where this
    // batch begins.
    Batch b{texture, static_cast<std::uint32_t>(vertices_.size()),
            static_cast<std::uint32_t>(vertices.size()),
            static_cast<std::uint32_t>(indices_.size()),
            static_cast<std::uint32_t>(indices.size())};
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    // Indices stay relative to the batch's own first vertex; Execute passes a span that starts
    // there, so they need no shifting.
    indices_.insert(indices_.end(), indices.begin(), indices.end());
    commands_.push_back({Kind::Triangles, static_cast<std::uint32_t>(batches_.size())});
    batches_.push_back(b);
    Hasher h;
    h.T(texture);
    std::vector<glm::vec2> points;
    points.reserve(vertices.size());
    for (const Vertex& v : vertices) {
        h.V(v.position), h.C(v.color), h.V(v.uv);
        points.push_back(v.position);
    }
    for (int i : indices)
        h.U(static_cast<std::uint32_t>(i));
    Record(h.h, BoundsOf(points.data(), points.size()), false);
}

void DrawList::PushClip(const RectF& rect) {
    commands_.push_back({Kind::PushClip, static_cast<std::uint32_t>(clips_.size())});
    // The rectangle is kept as given for the renderer, while clipStack_ holds the running
    // intersection that Record needs for bounds and hashes.
    clips_.push_back(rect);
    clipStack_.push_back(clipStack_.empty() ? rect : Intersect(clipStack_.back(), rect));
}

void DrawList::PopClip() {
    commands_.push_back({Kind::PopClip, 0});
    if (!clipStack_.empty()) clipStack_.pop_back();
}

std::vector<RectF> DrawList::Difference(const DrawList& previous, const DrawList& next) {
    const auto& a = previous.entries_;
    const auto& b = next.entries_;
    std::size_t prefix = 0;
    while (prefix < a.size() && prefix < b.size() && a[prefix].hash == b[prefix].hash)
        ++prefix;
    std::size_t suffix = 0;
    while (suffix < a.size() - prefix && suffix < b.size() - prefix &&
           a[a.size() - 1 - suffix].hash == b[b.size() - 1 - suffix].hash)
        ++suffix;
    std::vector<RectF> rects;
    auto add = [&rects](RectF r) { AddMerged(rects, r); };
    // Between them, the drawings both lists still share are matched in order, so that two
    // changes far apart in the list (the clock under a window's veil, a countdown on the
    // window) stay two small areas instead of everything drawn between them. A pixel that no
    // unmatched drawing covers is made of the same drawings in the same order in both lists.
    constexpr std::size_t kLookAhead = 16;
    std::size_t i = prefix, j = prefix;
    const std::size_t endA = a.size() - suffix, endB = b.size() - suffix;
    while (i < endA || j < endB) {
        if (i < endA && j < endB && a[i].hash == b[j].hash) {
            ++i, ++j;
            continue;
        }
        bool resynced = false;
        for (std::size_t skip = 1; skip <= kLookAhead && !resynced; ++skip) {
            for (std::size_t da = 0; da <= skip; ++da) {
                const std::size_t db = skip - da;
                if (i + da >= endA || j + db >= endB || a[i + da].hash != b[j + db].hash) continue;
                for (std::size_t k = 0; k < da; ++k)
                    add(a[i + k].bounds);
                for (std::size_t k = 0; k < db; ++k)
                    add(b[j + k].bounds);
                i += da, j += db;
                resynced = true;
                break;
            }
        }
        if (resynced) continue;
        if (i < endA) add(a[i++].bounds);
        if (j < endB) add(b[j++].bounds);
    }
    return rects;
}

void DrawList::WidenOverWholeDrawings(std::vector<RectF>& areas) const {
    // Starts over after each change: the areas have been rearranged, and a grown one may now cut a
    // picture that was clear of it before. An empty list of areas skips the loop.
    for (bool widened = !areas.empty(); widened;) {
        widened = false;
        for (const Entry& e : entries_) {
            if (!e.whole || e.bounds.w <= 0 || e.bounds.h <= 0) continue;
            for (std::size_t i = 0; i < areas.size(); ++i) {
                // Only a partial cut matters. An area 0..10 across a picture 5..30 grows to 0..30,
                // after which the picture lies inside and is passed over.
                if (!Overlap(areas[i], e.bounds) || Inside(e.bounds, areas[i])) continue;
                RectF grown = Union(areas[i], e.bounds);
                areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(i));
                AddMerged(areas, grown);
                widened = true;
                break;
            }
            if (widened) break;
        }
    }
}

namespace {
// Where an upright quad lands on the screen: whole-pixel edges, so that neighbouring pieces (a
// 9-slice) share their edge exactly, with neither a seam nor a doubled line between them. A
// whole picture made for its place (a card, a text) whose edges round to a pixel less or more
// than its size is drawn at its own size: scaled by a pixel it would only blur. Empty when the
// quad covers no pixel.
std::optional<RectF> UprightDestination(const DrawList::Quad& q, const Renderer& renderer,
                                        bool* ownSize = nullptr) {
    const float x0 = std::round(q.corners[0].x), y0 = std::round(q.corners[0].y);
    float x1 = std::round(q.corners[1].x), y1 = std::round(q.corners[3].y);
    if (x1 <= x0 || y1 <= y0) return std::nullopt;
    if (ownSize) *ownSize = false;
    if (q.texture.generation != 0) {
        const glm::ivec2 own = renderer.TextureSize(q.texture);
        const bool wholePicture = !q.source || (q.source->x == 0 && q.source->y == 0 &&
                                                q.source->w == own.x && q.source->h == own.y);
        if (wholePicture && std::abs(x1 - x0 - own.x) <= 1 && std::abs(y1 - y0 - own.y) <= 1) {
            x1 = x0 + own.x, y1 = y0 + own.y;
            if (ownSize) *ownSize = true;
        }
    }
    return RectF{x0, y0, x1 - x0, y1 - y0};
}

// Takes away from `pieces` (parts of the screen, none overlapping another) what `cover` hides;
// a piece the cover cuts leaves up to four pieces around it. False, with `pieces` as they
// were, when that would leave more than `limit` pieces: drawing a picture that often costs
// more than it saves.
bool CutAway(std::vector<RectF>& pieces, const RectF& cover, std::size_t limit) {
    std::vector<RectF> left;
    for (const RectF& p : pieces) {
        if (!Overlap(p, cover)) {
            left.push_back(p);
            continue;
        }
        const RectF hidden = Intersect(p, cover);
        const float right = p.x + p.w, bottom = p.y + p.h;
        const float hiddenRight = hidden.x + hidden.w, hiddenBottom = hidden.y + hidden.h;
        if (hidden.y > p.y) left.push_back({p.x, p.y, p.w, hidden.y - p.y});
        if (hiddenBottom < bottom) left.push_back({p.x, hiddenBottom, p.w, bottom - hiddenBottom});
        if (hidden.x > p.x) left.push_back({p.x, hidden.y, hidden.x - p.x, hidden.h});
        if (hiddenRight < right)
            left.push_back({hiddenRight, hidden.y, right - hiddenRight, hidden.h});
    }
    if (left.size() > limit) return false;
    pieces = std::move(left);
    return true;
}
}  // namespace

std::vector<std::optional<RectF>> DrawList::OpaqueAreas(const Renderer& renderer,
                                                        std::vector<RectF>& extents) const {
    std::vector<std::optional<RectF>> areas(entries_.size());
    extents.resize(entries_.size());
    std::size_t drawing = 0;
    for (const Command& cmd : commands_) {
        if (cmd.kind != Kind::Quad && cmd.kind != Kind::Triangles) continue;
        const std::size_t index = drawing++;
        extents[index] = entries_[index].bounds;
        if (cmd.kind != Kind::Quad) continue;
        const Quad& q = quads_[cmd.first];
        if (!AxisAligned(q)) continue;
        bool ownSize = false;
        const std::optional<RectF> at = UprightDestination(q, renderer, &ownSize);
        if (!at) continue;
        // An upright quad touches exactly its pixels, without the bounds' margin.
        extents[index] = Intersect(*at, entries_[index].bounds);
        if (q.color.a < 1.0f) continue;
        std::optional<RectF> part;
        if (q.texture.generation == 0) {
            part = RectF{0, 0, at->w, at->h};
        } else if (ownSize) {
            part = renderer.OpaquePart(q.texture);
        }
        if (!part) continue;
        // Inside its clip only (the entry's bounds are clipped).
        const RectF onScreen =
            Intersect({at->x + part->x, at->y + part->y, part->w, part->h}, entries_[index].bounds);
        if (onScreen.w > 0 && onScreen.h > 0) areas[index] = onScreen;
    }
    return areas;
}

void DrawList::Execute(Renderer& renderer, const RectF* only) const {
    // What lies wholly off the screen (a burst's sparks flying out) is not drawn at all: a
    // turned picture costs the software renderer a turned copy of itself before any clip.
    const glm::ivec2 out = renderer.OutputSize();
    const RectF screen{0, 0, static_cast<float>(out.x), static_cast<float>(out.y)};
    const RectF area = only ? Intersect(*only, screen) : screen;
    // In software every pixel drawn costs, and a pile of cards hides most of each card under
    // the next: a drawing is drawn only where no later opaque one covers it.
    std::vector<RectF> extents;
    const std::vector<std::optional<RectF>> opaque = OpaqueAreas(renderer, extents);
    std::vector<RectF> pieces;
    std::size_t drawing = 0;  // index into entries_
    for (const Command& cmd : commands_) {
        if (cmd.kind == Kind::Quad || cmd.kind == Kind::Triangles) {
            const std::size_t index = drawing++;
            const Entry& entry = entries_[index];
            const RectF visible = Intersect(extents[index], area);
            if (visible.w <= 0 || visible.h <= 0) continue;
            pieces.assign(1, visible);
            constexpr std::size_t kMostPieces = 6;
            for (std::size_t later = index + 1; later < opaque.size() && !pieces.empty(); ++later)
                if (opaque[later] && !CutAway(pieces, *opaque[later], kMostPieces)) break;
            if (pieces.empty()) continue;
            // A picture drawn turned must be drawn whole (see WidenOverWholeDrawings); a piece
            // left whole needs no clip of its own.
            if (entry.whole ||
                (pieces.size() == 1 && pieces[0].x == visible.x && pieces[0].y == visible.y &&
                 pieces[0].w == visible.w && pieces[0].h == visible.h))
                pieces.clear();
        }
        // Drawn once, or once in each piece left (pieces that do not overlap: each pixel is
        // drawn once, as by the whole drawing).
        const std::size_t times = std::max<std::size_t>(1, pieces.size());
        for (std::size_t time = 0; time < times; ++time) {
            const bool clipped = !pieces.empty();
            if (clipped) renderer.PushClip(pieces[time]);
            ExecuteOne(cmd, renderer);
            if (clipped) renderer.PopClip();
        }
        pieces.clear();
    }
}

void DrawList::ExecuteOne(const Command& cmd, Renderer& renderer) const {
    switch (cmd.kind) {
        case Kind::Quad: {
            const Quad& q = quads_[cmd.first];
            if (AxisAligned(q)) {
                const std::optional<RectF> dst = UprightDestination(q, renderer);
                if (!dst) break;
                if (q.texture.generation == 0) {
                    renderer.FillRect(*dst, q.color);
                } else {
                    Renderer::SpriteDraw s;
                    s.destination = *dst;
                    s.source = q.source;
                    s.tint = q.color;
                    renderer.Draw(q.texture, s);
                }
                break;
            }
            // Rotated or mirrored: the renderer's sprite call takes a centre, a size and an
            // angle, which a rigid quad has.
            const glm::vec2 top = q.corners[1] - q.corners[0];
            const glm::vec2 side = q.corners[3] - q.corners[0];
            const float w = std::sqrt(top.x * top.x + top.y * top.y);
            const float h = std::sqrt(side.x * side.x + side.y * side.y);
            const glm::vec2 centre = (q.corners[0] + q.corners[2]) * 0.5f;
            const float angle = std::atan2(top.y, top.x) * 180.0f / 3.14159265f;
            if (q.texture.generation == 0) {
                std::vector<Vertex> v(4);
                for (int i = 0; i < 4; ++i)
                    v[i] = {q.corners[i], q.color, {0, 0}};
                const int idx[6] = {0, 1, 2, 0, 2, 3};
                renderer.DrawTriangles({}, v, idx);
            } else {
                Renderer::SpriteDraw s;
                s.destination = {centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
                s.source = q.source;
                s.tint = q.color;
                s.rotation = angle;
                // A negative cross product means the quad was mirrored.
                s.flipX = (top.x * side.y - top.y * side.x) < 0;
                if (s.flipX) s.rotation += 180.0f;
                renderer.Draw(q.texture, s);
            }
            break;
        }
        case Kind::Triangles: {
            const Batch& b = batches_[cmd.first];
            renderer.DrawTriangles(
                b.texture, std::span<const Vertex>(vertices_.data() + b.firstVertex, b.vertexCount),
                std::span<const int>(indices_.data() + b.firstIndex, b.indexCount));
            break;
        }
        case Kind::PushClip:
            renderer.PushClip(clips_[cmd.first]);
            break;
        case Kind::PopClip:
            renderer.PopClip();
            break;
    }
}

// Goes through the commands rather than the entries, so clips count in their own right, even where
// nothing is drawn under them. An empty list returns the hasher's starting value.
std::uint64_t DrawList::Signature() const {
    Hasher h;
    for (const Command& cmd : commands_) {
        // The kind goes first so that each command's fields follow a marker of what they belong
        // to; for PopClip it is the whole contribution.
        h.U(static_cast<std::uint32_t>(cmd.kind));
        switch (cmd.kind) {
            case Kind::Quad: {
                const Quad& q = quads_[cmd.first];
                for (const auto& c : q.corners)
                    h.V(c);
                h.T(q.texture);
                h.U(q.source ? 1 : 0);
                if (q.source) h.R(*q.source);
                h.C(q.color);
                break;
            }
            case Kind::Triangles: {
                const Batch& b = batches_[cmd.first];
                h.T(b.texture);
                for (std::uint32_t i = 0; i < b.vertexCount; ++i) {
                    const Vertex& v = vertices_[b.firstVertex + i];
                    h.V(v.position), h.C(v.color), h.V(v.uv);
                }
                // Vertices alone would not do: the same points joined in another order make other
                // triangles.
                for (std::uint32_t i = 0; i < b.indexCount; ++i)
                    h.U(static_cast<std::uint32_t>(indices_[b.firstIndex + i]));
                break;
            }
            case Kind::PushClip:
                h.R(clips_[cmd.first]);
                break;
            case Kind::PopClip:
                break;
        }
    }
    return h.h;
}

}  // namespace Platform::UI
