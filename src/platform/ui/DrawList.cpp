#include "platform/ui/DrawList.h"

#include <cmath>
#include <cstring>

namespace Platform::UI {

namespace {
// FNV-1a over explicitly chosen fields (never over raw structs: padding bytes are undefined).
struct Hasher {
    std::uint64_t h = 1469598103934665603ull;
    void Bytes(const void* p, std::size_t n) {
        const auto* b = static_cast<const std::uint8_t*>(p);
        for (std::size_t i = 0; i < n; ++i) {
            h ^= b[i];
            h *= 1099511628211ull;
        }
    }
    void F(float f) {
        if (f == 0.0f) f = 0.0f;  // -0 and +0 draw the same
        Bytes(&f, sizeof f);
    }
    void U(std::uint32_t u) { Bytes(&u, sizeof u); }
    void V(glm::vec2 v) { F(v.x), F(v.y); }
    void C(const Color& c) { F(c.r), F(c.g), F(c.b), F(c.a); }
    void R(const RectF& r) { F(r.x), F(r.y), F(r.w), F(r.h); }
    void T(TextureHandle t) { U(t.index), U(t.generation); }
};

bool AxisAligned(const DrawList::Quad& q) {
    const auto& c = q.corners;
    return c[0].y == c[1].y && c[1].x == c[2].x && c[2].y == c[3].y && c[3].x == c[0].x &&
           c[1].x > c[0].x && c[3].y > c[0].y;
}
}  // namespace

void DrawList::Clear() {
    commands_.clear();
    quads_.clear();
    batches_.clear();
    vertices_.clear();
    indices_.clear();
    clips_.clear();
}

void DrawList::AddQuad(const Quad& quad) {
    if (quad.color.a <= 0.0f) return;
    commands_.push_back({Kind::Quad, static_cast<std::uint32_t>(quads_.size())});
    quads_.push_back(quad);
}

void DrawList::AddTriangles(TextureHandle texture, const std::vector<Vertex>& vertices,
                            const std::vector<int>& indices) {
    if (vertices.empty()) return;
    Batch b{texture, static_cast<std::uint32_t>(vertices_.size()),
            static_cast<std::uint32_t>(vertices.size()),
            static_cast<std::uint32_t>(indices_.size()),
            static_cast<std::uint32_t>(indices.size())};
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    indices_.insert(indices_.end(), indices.begin(), indices.end());
    commands_.push_back({Kind::Triangles, static_cast<std::uint32_t>(batches_.size())});
    batches_.push_back(b);
}

void DrawList::PushClip(const RectF& rect) {
    commands_.push_back({Kind::PushClip, static_cast<std::uint32_t>(clips_.size())});
    clips_.push_back(rect);
}

void DrawList::PopClip() {
    commands_.push_back({Kind::PopClip, 0});
}

void DrawList::Execute(Renderer& renderer) const {
    for (const Command& cmd : commands_) {
        switch (cmd.kind) {
            case Kind::Quad: {
                const Quad& q = quads_[cmd.first];
                if (AxisAligned(q)) {
                    // Whole-pixel edges: neighbouring pieces (a 9-slice) then share their edge
                    // exactly, with neither a seam nor a doubled line between them.
                    const float x0 = std::round(q.corners[0].x), y0 = std::round(q.corners[0].y);
                    const float x1 = std::round(q.corners[1].x), y1 = std::round(q.corners[3].y);
                    if (x1 <= x0 || y1 <= y0) break;
                    const RectF dst{x0, y0, x1 - x0, y1 - y0};
                    if (q.texture.generation == 0) {
                        renderer.FillRect(dst, q.color);
                    } else {
                        Renderer::SpriteDraw s;
                        s.destination = dst;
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
                    for (int i = 0; i < 4; ++i) v[i] = {q.corners[i], q.color, {0, 0}};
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
}

std::uint64_t DrawList::Signature() const {
    Hasher h;
    for (const Command& cmd : commands_) {
        h.U(static_cast<std::uint32_t>(cmd.kind));
        switch (cmd.kind) {
            case Kind::Quad: {
                const Quad& q = quads_[cmd.first];
                for (const auto& c : q.corners) h.V(c);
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
