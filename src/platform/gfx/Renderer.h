#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/gfx/Image.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;
struct SDL_Rect;

namespace Platform {

// Colours are linear 0..1 RGBA.
using Color = glm::vec4;

struct RectF {
    float x = 0, y = 0, w = 0, h = 0;
    bool Contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
};

// A texture of a renderer. It knows when its texture is gone: the slot's generation changes
// when the texture is destroyed, so a stale handle draws nothing instead of someone else's
// picture.
struct TextureHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    bool operator==(const TextureHandle&) const = default;
};

// How a texture keeps its pixels. `Rgb565` halves the memory of a large opaque picture (a
// screen-sized background is 4 MB at 1280x800 in full colour): the picture is dithered down
// to 5-6-5 bits, which a grainy backdrop hides. A picture with any see-through pixel, or a
// renderer without 16-bit textures, keeps full colour.
enum class TextureFormat { Rgba8888, Rgb565 };

// One corner of a textured triangle: position in output pixels, colour, texture coordinate
// (0..1).
struct Vertex {
    glm::vec2 position;
    Color color{1, 1, 1, 1};
    glm::vec2 uv{0, 0};
};

// Draws the frame through SDL's 2D renderer: into a window, or into memory for headless runs
// and screenshots. Coordinates are output pixels, origin top-left. Main thread only.
class Renderer {
public:
    enum class Kind {
        // SDL's software rasteriser: small and predictable; the default on a desktop without a
        // GPU (under Xvfb the GL path costs about 100 MB for nothing).
        Software,
        // Whatever accelerated renderer SDL picks (OpenGL, GLES on a phone).
        Accelerated,
    };

    // A renderer for `window`. Throws std::runtime_error with SDL's reason when it cannot be
    // made. The window must outlive the renderer.
    static std::unique_ptr<Renderer> ForWindow(SDL_Window* window, Kind kind, bool vsync);
    // Software rendering into memory of the given size; needs no display. Throws
    // std::runtime_error when it cannot be made.
    static std::unique_ptr<Renderer> Offscreen(int width, int height);

    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    glm::ivec2 OutputSize() const;
    // Offscreen renderers only: a new size, cleared to transparent black. False for a window
    // renderer (a window follows its own size).
    bool ResizeOffscreen(int width, int height);
    const char* BackendName() const;

    // Uploads `image`. An empty handle (generation 0) when the image is empty or the upload
    // fails; the reason is logged by the caller's choice through LastError().
    TextureHandle CreateTexture(const Image& image, TextureFormat format = TextureFormat::Rgba8888);
    // The format the texture was really made in (Rgba8888 for a stale handle).
    TextureFormat FormatOf(TextureHandle texture) const;
    // Replaces the pixels of a live texture of the same size; false otherwise.
    bool UpdateTexture(TextureHandle texture, const Image& image);
    // Frees the texture; stale and empty handles are ignored.
    void DestroyTexture(TextureHandle texture);
    bool IsAlive(TextureHandle texture) const;
    // Software only: the part of the texture, in its pixels, that is known fully opaque (the
    // whole of an opaque picture, the middle of a card inside its rounded corners), so that what
    // it covers need not be drawn under it. Empty for a stale handle, a picture without such a
    // part and on an accelerated renderer (which draws everything anyway).
    std::optional<RectF> OpaquePart(TextureHandle texture) const;
    // The size in pixels, or (0, 0) for a stale handle.
    glm::ivec2 TextureSize(TextureHandle texture) const;
    std::size_t LiveTextureCount() const;
    // Bytes of picture the live textures hold (four or two a pixel, as uploaded; an offscreen
    // renderer's kept copies counted as well).
    std::size_t LiveTextureBytes() const;

    struct SpriteDraw {
        RectF destination;
        // The part of the texture to draw, in texture pixels; the whole texture when unset.
        std::optional<RectF> source;
        // Multiplies the texture's colour and alpha.
        Color tint{1, 1, 1, 1};
        // Clockwise degrees around `pivot`, a point given as a fraction of the destination.
        float rotation = 0;
        glm::vec2 pivot{0.5f, 0.5f};
        bool flipX = false;
    };

    // Starts a frame by filling the output with `clear`.
    void Clear(Color clear);
    // Draws a texture; a stale handle draws nothing. In software, a picture drawn upright at
    // another size than its own is drawn from a copy made once at that size (kept while it is
    // drawn): a clip then cuts it exactly where the whole drawing lies, so a part of the screen
    // can be drawn again without a seam, and a still window over the table costs its scaling
    // once instead of every frame.
    void Draw(TextureHandle texture, const SpriteDraw& sprite);
    void FillRect(const RectF& rect, Color color);
    // Triangles, textured when `texture` is live, else plain coloured (fill-amount images,
    // rounded shapes). `indices` may be empty: then every three vertices form a triangle.
    void DrawTriangles(TextureHandle texture, std::span<const Vertex> vertices,
                       std::span<const int> indices = {});

    // Clipping: what is drawn next stays inside the intersection of all pushed rectangles.
    void PushClip(const RectF& rect);
    void PopClip();

    // The pixels of what has been drawn since Clear (for screenshots and tests).
    Image ReadPixels() const;
    // Shows the frame in the window (nothing to show offscreen).
    void Present();

    // Draw calls made since the last Clear.
    int DrawCallsThisFrame() const { return drawCalls_; }
    // Pictures kept drawn at a scaled size (see Draw), and the bytes they hold.
    std::size_t ScaledCopyCount() const { return scaled_.size(); }
    std::size_t ScaledCopyBytes() const;
    // Lets go of the copies kept only to make busy frames cheaper (a 16-bit picture widened to
    // the frame's format for drawing it whole); for a program falling asleep.
    void ReleaseBusyCopies();
    const std::string& LastError() const;

private:
    // `outputFormat`: the SDL pixel format of the frame drawn into.
    Renderer(SDL_Renderer* renderer, SDL_Surface* offscreen, std::uint32_t outputFormat);
    SDL_Texture* Lookup(TextureHandle texture) const;
    void ApplyClip();
    struct ScaledKey {
        std::uint32_t index, generation;
        int sx, sy, sw, sh, dw, dh;
        bool operator==(const ScaledKey&) const = default;
    };
    struct ScaledCopy {
        ScaledKey key;
        SDL_Texture* texture;
        std::uint64_t lastUsed;
        bool busy;  // let go by ReleaseBusyCopies
    };
    // The copy of `key`'s part of the texture at its drawn size in the SDL pixel `format`, made
    // when missing; null when it cannot be made (the caller then draws the texture itself).
    SDL_Texture* Scaled(const ScaledKey& key, SDL_Texture* source, std::uint32_t format, bool busy);
    SDL_Texture* FindScaled(const ScaledKey& key);
    // Draws `part` of a texture upright at its own size at `at`, untinted, the software way
    // that costs least; false when there is none better than the plain draw.
    bool DrawFast(TextureHandle texture, const SDL_Rect& part, const SDL_Rect& at);
    void DropScaled(std::uint32_t index);
    void DropAllScaled();

    struct Slot {
        SDL_Texture* texture = nullptr;
        std::uint32_t generation = 1;
        int width = 0;
        int height = 0;
        bool opaque = false;  // every pixel fully opaque: drawn as a copy
        TextureFormat format = TextureFormat::Rgba8888;
        // Software, see-through pictures: the opaque middle drawn as a copy (OpaqueInterior).
        struct {
            int x = 0, y = 0, w = 0, h = 0;
        } interior;
        // Offscreen renderers keep the pixels, so a resize can upload them to the new frame.
        Image pixels;
    };

    SDL_Renderer* renderer_;
    SDL_Surface* offscreen_;
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<RectF> clips_;
    int drawCalls_ = 0;
    mutable std::string lastError_;
    // Software only: an accelerated renderer scales for nothing and keeps no frame to draw in
    // part.
    bool keepScaled_ = false;
    // The SDL formats full-colour pictures are kept in, opaque and see-through.
    std::uint32_t opaqueFormat_ = 0;
    std::uint32_t seeThroughFormat_ = 0;
    std::uint32_t FullColour(const Slot& slot) const;
    bool SplitsAtInterior(bool opaque) const;
    std::vector<ScaledCopy> scaled_;
    std::uint64_t presented_ = 0;
};

}  // namespace Platform
