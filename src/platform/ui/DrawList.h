#pragma once

#include <array>
#include <cstdint>
#include <glm/vec2.hpp>
#include <optional>
#include <vector>

#include "platform/gfx/Renderer.h"

namespace Platform::UI {

// One frame's drawing, in screen pixels, as the canvases produce it. Building it is cheap and
// drawing it is not (the software rasteriser touches every pixel), so the backend builds the
// list every frame and draws only when its signature differs from the last frame drawn: a
// frame in which nothing visible changed costs almost nothing.
class DrawList {
public:
    // A textured or plain quad; corners in screen pixels, clockwise from the top-left corner of
    // the picture (top-left, top-right, bottom-right, bottom-left).
    struct Quad {
        std::array<glm::vec2, 4> corners;
        TextureHandle texture;  // empty: a plain colour
        std::optional<RectF> source;
        Color color{1, 1, 1, 1};
    };

    void Clear();
    void AddQuad(const Quad& quad);
    // Triangles (three vertices each, or by `indices`), in screen pixels.
    void AddTriangles(TextureHandle texture, const std::vector<Vertex>& vertices,
                      const std::vector<int>& indices = {});
    void PushClip(const RectF& rect);
    void PopClip();

    // Draws everything onto `renderer` (which the caller cleared). With `only`, what lies
    // wholly outside that rectangle is skipped (the caller clips to it). What lies off the
    // screen, or under a later drawing's opaque pixels, is not drawn (in software, where the
    // renderer knows which pixels are opaque).
    void Execute(Renderer& renderer, const RectF* only = nullptr) const;

    // The parts of the screen where `next` differs from `previous`: the screen areas of the
    // drawings that are not the same in both (the lists are matched in order, so changes in
    // the middle leave what comes before, between and after them alone). Overlapping areas
    // are merged. Empty when nothing differs.
    static std::vector<RectF> Difference(const DrawList& previous, const DrawList& next);
    // Widens `areas` (parts of the screen about to be drawn again, each under its own clip) so
    // that no area cuts through a picture drawn turned: such a picture comes out of a clipped
    // draw shifted against the whole one (the renderer rounds the part of the texture the clip
    // leaves to whole texels), and the seam would stay on screen. Upright pictures drawn
    // scaled need none of this (the renderer draws them from a copy at their drawn size).
    // Areas that come to overlap are merged.
    void WidenOverWholeDrawings(std::vector<RectF>& areas) const;
    // A hash of everything that would reach the screen.
    std::uint64_t Signature() const;
    std::size_t commandCount() const { return commands_.size(); }
    bool empty() const { return commands_.empty(); }

private:
    enum class Kind : std::uint8_t { Quad, Triangles, PushClip, PopClip };
    struct Command {
        Kind kind;
        std::uint32_t first = 0;  // index into quads_, triangle batches or clips_
    };
    struct Batch {
        TextureHandle texture;
        std::uint32_t firstVertex, vertexCount, firstIndex, indexCount;
    };
    // One per drawing, in order: a hash of everything about it (its clip included) and the
    // screen area it can touch.
    struct Entry {
        std::uint64_t hash;
        RectF bounds;
        bool whole;  // a clip must not cut it (see WidenOverWholeDrawings)
    };
    void Record(std::uint64_t hash, RectF bounds, bool whole);
    void ExecuteOne(const Command& cmd, Renderer& renderer) const;
    // Per drawing, the part of the screen it covers with opaque pixels (none for most), and in
    // `extents` the part it can touch at all.
    std::vector<std::optional<RectF>> OpaqueAreas(const Renderer& renderer,
                                                  std::vector<RectF>& extents) const;

    std::vector<Entry> entries_;
    std::vector<RectF> clipStack_;
    std::vector<Command> commands_;
    std::vector<Quad> quads_;
    std::vector<Batch> batches_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<RectF> clips_;
};

}  // namespace Platform::UI
