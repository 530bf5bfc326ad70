#include "platform/gfx/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace Platform {

namespace {
Uint8 Channel(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
SDL_Color ToSdl(Color c) {
    return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

bool FullyOpaque(const Image& image) {
    for (std::size_t i = 3; i < image.rgba.size(); i += 4)
        if (image.rgba[i] != 255) return false;
    return true;
}

bool Supports(SDL_Renderer* renderer, Uint32 pixelFormat) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
    for (Uint32 i = 0; i < info.num_texture_formats; ++i)
        if (info.texture_formats[i] == pixelFormat) return true;
    return false;
}

// Dithered with a 4x4 ordered pattern: cut straight to 5-6-5 bits a soft gradient shows bands.
std::vector<Uint16> ToRgb565(const Image& image) {
    static constexpr int kBayer[4][4] = {
        {0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    std::vector<Uint16> out(static_cast<std::size_t>(image.width) * image.height);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* p = image.Pixel(x, y);
            const int threshold = kBayer[y & 3][x & 3];
            // v * levels / 255 plus a threshold centred in [0, 1), in 32nds, rounded down.
            const auto level = [threshold](int v, int levels) {
                return std::min(levels, (v * levels * 32 / 255 + 2 * threshold + 1) / 32);
            };
            out[static_cast<std::size_t>(y) * image.width + x] = static_cast<Uint16>(
                (level(p[0], 31) << 11) | (level(p[1], 63) << 5) | level(p[2], 31));
        }
    return out;
}

// Linear filtering mixes a texel's colour with its neighbours' by weight, not by alpha: where an
// edge meets fully transparent texels, their colour (black or white, whatever the painter left)
// leaks into the edge and every scaled picture gets a dark or light rim, on rounded corners, on
// discs and at the joins of a 9-slice. Transparent texels next to visible ones take the
// alpha-weighted colour of those neighbours instead; no blend shows a fully transparent texel's
// own colour, so nothing else changes. One ring is enough: the filter reads a 2x2 footprint.
Image BleedIntoTransparent(const Image& image) {
    Image out = image;
    const int w = image.width, h = image.height;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = out.Pixel(x, y);
            if (p[3] != 0) continue;
            int sum[3] = {0, 0, 0}, weight = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                    // Read from the original: a texel filled in this pass is no source.
                    const std::uint8_t* q = image.Pixel(nx, ny);
                    if (q[3] == 0) continue;
                    for (int i = 0; i < 3; ++i)
                        sum[i] += q[i] * q[3];
                    weight += q[3];
                }
            }
            if (weight == 0) continue;
            for (int i = 0; i < 3; ++i)
                p[i] = static_cast<std::uint8_t>((sum[i] + weight / 2) / weight);
        }
    }
    return out;
}

// `pixels` (RGBA bytes) into `texture`, converted to the texture's own format on the way.
bool WritePixels(SDL_Texture* texture, const Image& pixels) {
    Uint32 format = SDL_PIXELFORMAT_RGBA32;
    if (SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr) != 0) return false;
    if (format == SDL_PIXELFORMAT_RGBA32)
        return SDL_UpdateTexture(texture, nullptr, pixels.rgba.data(), pixels.width * 4) == 0;
    std::vector<std::uint8_t> converted(pixels.rgba.size());
    if (SDL_ConvertPixels(pixels.width, pixels.height, SDL_PIXELFORMAT_RGBA32, pixels.rgba.data(),
                          pixels.width * 4, format, converted.data(), pixels.width * 4) != 0)
        return false;
    return SDL_UpdateTexture(texture, nullptr, converted.data(), pixels.width * 4) == 0;
}

// A 16-bit texture holds only opaque pictures (it has no alpha), so there is nothing to bleed.
bool WriteTexture(SDL_Texture* texture, const Image& image, bool opaque, TextureFormat format) {
    if (format == TextureFormat::Rgb565)
        return SDL_UpdateTexture(texture, nullptr, ToRgb565(image).data(), image.width * 2) == 0;
    if (opaque) return WritePixels(texture, image);
    return WritePixels(texture, BleedIntoTransparent(image));
}

// The largest rectangle around the picture's middle whose every pixel is fully opaque (a
// card's face inside its rounded corners), or an empty one where that is less than half the
// picture: drawing it as a copy and only the rim blended is then not worth the extra pieces.
SDL_Rect OpaqueInterior(const Image& image) {
    const int w = image.width, h = image.height;
    if (w < 8 || h < 8) return {0, 0, 0, 0};
    auto solid = [&image](int x, int y) { return image.Pixel(x, y)[3] == 255; };
    const int mid = h / 2;
    int bestX = 0, bestLength = 0;
    for (int x = 0; x < w;) {
        if (!solid(x, mid)) {
            ++x;
            continue;
        }
        const int start = x;
        while (x < w && solid(x, mid))
            ++x;
        if (x - start > bestLength) bestX = start, bestLength = x - start;
    }
    auto rowSolid = [&](int y) {
        for (int x = bestX; x < bestX + bestLength; ++x)
            if (!solid(x, y)) return false;
        return true;
    };
    int top = mid, bottom = mid + 1;
    while (top > 0 && rowSolid(top - 1))
        --top;
    while (bottom < h && rowSolid(bottom))
        ++bottom;
    if (2 * bestLength * (bottom - top) < w * h) return {0, 0, 0, 0};
    return {bestX, top, bestLength, bottom - top};
}

template <class Slot>
void SetInterior(Slot& slot, const SDL_Rect& r) {
    slot.interior.x = r.x, slot.interior.y = r.y, slot.interior.w = r.w, slot.interior.h = r.h;
}

// `opaque`: the picture has no see-through pixel (FullyOpaque), known to every caller;
// `fullColour`: the SDL format a full-colour picture of that kind is kept in.
SDL_Texture* Upload(SDL_Renderer* renderer, const Image& image, TextureFormat format, bool opaque,
                    Uint32 fullColour) {
    const bool compact = format == TextureFormat::Rgb565;
    SDL_Texture* texture = SDL_CreateTexture(
        renderer, compact ? static_cast<Uint32>(SDL_PIXELFORMAT_RGB565) : fullColour,
        SDL_TEXTUREACCESS_STATIC, image.width, image.height);
    if (!texture) return nullptr;
    if (!WriteTexture(texture, image, opaque, format)) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    // Opaque pictures (backgrounds, card faces without corners) are copied, not blended: in
    // software that is several times faster, and the result is the same.
    SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}
}  // namespace

Renderer::Renderer(SDL_Renderer* renderer, SDL_Surface* offscreen, Uint32 outputFormat)
    : renderer_(renderer), offscreen_(offscreen) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    keepScaled_ = SDL_GetRendererInfo(renderer_, &info) == 0 &&
                  (info.flags & SDL_RENDERER_SOFTWARE) != 0 &&
                  (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
    // In software every blit between two formats converts each pixel, and a blend from a
    // picture whose channels lie in another order than the frame's takes SDL's slow general
    // path: an opaque picture kept in the frame's own format is copied row by row, a
    // see-through one in the frame's order with alpha is blended on the fast path. A GPU does
    // not care.
    opaqueFormat_ = seeThroughFormat_ = SDL_PIXELFORMAT_RGBA32;
    const bool frameOrder =
        outputFormat == SDL_PIXELFORMAT_RGB888 || outputFormat == SDL_PIXELFORMAT_ARGB8888;
    if (keepScaled_ && frameOrder) {
        opaqueFormat_ = outputFormat;
        seeThroughFormat_ = SDL_PIXELFORMAT_ARGB8888;
    }
}

std::unique_ptr<Renderer> Renderer::ForWindow(SDL_Window* window, Kind kind, bool vsync) {
    Uint32 flags = kind == Kind::Software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
    if (vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags);
    if (!renderer && kind == Kind::Accelerated) {
        // No GPU path here: fall back to software rather than show nothing.
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer)
        throw std::runtime_error(std::string("cannot create a renderer: ") + SDL_GetError());
    return std::unique_ptr<Renderer>(
        new Renderer(renderer, nullptr, SDL_GetWindowPixelFormat(window)));
}

std::unique_ptr<Renderer> Renderer::Offscreen(int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(
        0, std::max(width, 1), std::max(height, 1), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface)
        throw std::runtime_error(std::string("cannot create a frame in memory: ") + SDL_GetError());
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        SDL_FreeSurface(surface);
        throw std::runtime_error(std::string("cannot create a software renderer: ") +
                                 SDL_GetError());
    }
    return std::unique_ptr<Renderer>(new Renderer(renderer, surface, surface->format->format));
}

Renderer::~Renderer() {
    DropAllScaled();
    for (Slot& slot : slots_)
        if (slot.texture) SDL_DestroyTexture(slot.texture);
    SDL_DestroyRenderer(renderer_);
    if (offscreen_) SDL_FreeSurface(offscreen_);
}

glm::ivec2 Renderer::OutputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {w, h};
}

bool Renderer::ResizeOffscreen(int width, int height) {
    if (!offscreen_) return false;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(
        0, std::max(width, 1), std::max(height, 1), 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        if (surface) SDL_FreeSurface(surface);
        lastError_ = SDL_GetError();
        return false;
    }
    // Textures belong to their renderer: upload every live one again from its kept pixels.
    DropAllScaled();
    for (Slot& slot : slots_) {
        if (!slot.texture) continue;
        const Uint32 fullColour = FullColour(slot);
        SDL_DestroyTexture(slot.texture);
        slot.texture = Upload(renderer, slot.pixels, slot.format, slot.opaque, fullColour);
    }
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(offscreen_);
    renderer_ = renderer;
    offscreen_ = surface;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    clips_.clear();
    return true;
}

const char* Renderer::BackendName() const {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer_, &info) == 0 ? info.name : "unknown";
}

TextureHandle Renderer::CreateTexture(const Image& image, TextureFormat format) {
    if (image.Empty() ||
        image.rgba.size() < static_cast<std::size_t>(image.width) * image.height * 4) {
        lastError_ = "empty image";
        return {};
    }
    const bool opaque = FullyOpaque(image);
    // A renderer that would convert 16-bit pictures to its own format saves nothing by them.
    if (format == TextureFormat::Rgb565 &&
        (!opaque || !Supports(renderer_, SDL_PIXELFORMAT_RGB565)))
        format = TextureFormat::Rgba8888;
    SDL_Texture* texture =
        Upload(renderer_, image, format, opaque, opaque ? opaqueFormat_ : seeThroughFormat_);
    if (!texture) {
        lastError_ = SDL_GetError();
        return {};
    }
    std::uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    slot.texture = texture;
    slot.width = image.width;
    slot.height = image.height;
    slot.opaque = opaque;
    slot.format = format;
    SetInterior(slot, SplitsAtInterior(opaque) ? OpaqueInterior(image) : SDL_Rect{0, 0, 0, 0});
    if (offscreen_) slot.pixels = image;
    return {index, slot.generation};
}

SDL_Texture* Renderer::Lookup(TextureHandle texture) const {
    if (texture.generation == 0 || texture.index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[texture.index];
    return slot.generation == texture.generation ? slot.texture : nullptr;
}

bool Renderer::UpdateTexture(TextureHandle texture, const Image& image) {
    SDL_Texture* sdl = Lookup(texture);
    Slot* slot = sdl ? &slots_[texture.index] : nullptr;
    if (!slot || slot->width != image.width || slot->height != image.height) return false;
    const bool opaque = FullyOpaque(image);
    // A 16-bit texture has no alpha to keep see-through pixels in.
    const bool compact = slot->format == TextureFormat::Rgb565;
    if (compact && !opaque) return false;
    DropScaled(texture.index);
    if (!compact && FullColour(*slot) != (opaque ? opaqueFormat_ : seeThroughFormat_)) {
        // An opaque picture's format may have no alpha for the new one's see-through pixels.
        SDL_Texture* remade = Upload(renderer_, image, slot->format, opaque,
                                     opaque ? opaqueFormat_ : seeThroughFormat_);
        if (!remade) return false;
        SDL_DestroyTexture(slot->texture);
        slot->texture = remade;
    }
    const bool written =
        sdl == slot->texture ? WriteTexture(sdl, image, opaque, slot->format) : true;
    if (offscreen_) slot->pixels = image;
    slot->opaque = opaque;
    SetInterior(*slot, SplitsAtInterior(opaque) ? OpaqueInterior(image) : SDL_Rect{0, 0, 0, 0});
    return written;
}

Uint32 Renderer::FullColour(const Slot& slot) const {
    Uint32 format = SDL_PIXELFORMAT_RGBA32;
    if (slot.texture) SDL_QueryTexture(slot.texture, &format, nullptr, nullptr, nullptr);
    return format;
}

bool Renderer::SplitsAtInterior(bool opaque) const {
    return keepScaled_ && !opaque;
}

TextureFormat Renderer::FormatOf(TextureHandle texture) const {
    return Lookup(texture) ? slots_[texture.index].format : TextureFormat::Rgba8888;
}

void Renderer::DestroyTexture(TextureHandle texture) {
    if (!Lookup(texture)) return;
    Slot& slot = slots_[texture.index];
    DropScaled(texture.index);
    SDL_DestroyTexture(slot.texture);
    slot.texture = nullptr;
    slot.pixels = {};
    ++slot.generation;
    if (slot.generation == 0) slot.generation = 1;  // 0 marks the empty handle
    freeSlots_.push_back(texture.index);
}

bool Renderer::IsAlive(TextureHandle texture) const {
    return Lookup(texture) != nullptr;
}

std::optional<RectF> Renderer::OpaquePart(TextureHandle texture) const {
    if (!keepScaled_ || !Lookup(texture)) return std::nullopt;
    const Slot& slot = slots_[texture.index];
    if (slot.opaque)
        return RectF{0, 0, static_cast<float>(slot.width), static_cast<float>(slot.height)};
    if (slot.interior.w <= 0) return std::nullopt;
    return RectF{static_cast<float>(slot.interior.x), static_cast<float>(slot.interior.y),
                 static_cast<float>(slot.interior.w), static_cast<float>(slot.interior.h)};
}

glm::ivec2 Renderer::TextureSize(TextureHandle texture) const {
    if (!Lookup(texture)) return {0, 0};
    return {slots_[texture.index].width, slots_[texture.index].height};
}

std::size_t Renderer::LiveTextureCount() const {
    return slots_.size() - freeSlots_.size();
}

std::size_t Renderer::LiveTextureBytes() const {
    std::size_t bytes = 0;
    for (const Slot& s : slots_)
        if (s.texture)
            bytes += static_cast<std::size_t>(s.width) * s.height *
                         (s.format == TextureFormat::Rgb565 ? 2 : 4) +
                     s.pixels.rgba.size();
    return bytes;
}

void Renderer::Clear(Color clear) {
    const SDL_Color c = ToSdl(clear);
    clips_.clear();
    ApplyClip();
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
    drawCalls_ = 0;
}

void Renderer::Draw(TextureHandle texture, const SpriteDraw& sprite) {
    SDL_Texture* sdl = Lookup(texture);
    if (!sdl || sprite.tint.a <= 0.0f) return;
    const SDL_Color tint = ToSdl(sprite.tint);
    SDL_SetTextureColorMod(sdl, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(sdl, tint.a);
    // A see-through tint on an opaque picture needs blending after all.
    const Slot& slot = slots_[texture.index];
    SDL_SetTextureBlendMode(
        sdl, slot.opaque && tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const SDL_FRect dst{sprite.destination.x, sprite.destination.y, sprite.destination.w,
                        sprite.destination.h};
    SDL_Rect src;
    if (sprite.source) {
        src = {static_cast<int>(sprite.source->x), static_cast<int>(sprite.source->y),
               static_cast<int>(sprite.source->w), static_cast<int>(sprite.source->h)};
    }
    if (keepScaled_ && sprite.rotation == 0 && !sprite.flipX) {
        const SDL_Rect whole = sprite.source ? src : SDL_Rect{0, 0, slot.width, slot.height};
        const SDL_Rect at{
            static_cast<int>(std::lround(dst.x)), static_cast<int>(std::lround(dst.y)),
            static_cast<int>(std::lround(dst.w)), static_cast<int>(std::lround(dst.h))};
        // Only whole-pixel places (the draw list rounds upright pictures to them) and sizes
        // other than the picture's own.
        const bool onPixels = at.x == dst.x && at.y == dst.y && at.w == dst.w && at.h == dst.h;
        const bool ownSize = at.w == whole.w && at.h == whole.h;
        const bool untinted = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
        if (onPixels && ownSize && untinted && DrawFast(texture, whole, at)) return;
        if (onPixels && at.w > 0 && at.h > 0 && !ownSize) {
            const ScaledKey key{
                texture.index, texture.generation, whole.x, whole.y, whole.w, whole.h, at.w, at.h};
            if (SDL_Texture* copy = Scaled(key, sdl, SDL_PIXELFORMAT_ARGB8888, false)) {
                SDL_SetTextureColorMod(copy, tint.r, tint.g, tint.b);
                SDL_SetTextureAlphaMod(copy, tint.a);
                SDL_SetTextureBlendMode(
                    copy, slot.opaque && tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                SDL_RenderCopy(renderer_, copy, nullptr, &at);
                ++drawCalls_;
                return;
            }
        }
    }
    const SDL_FPoint center{sprite.pivot.x * dst.w, sprite.pivot.y * dst.h};
    SDL_RenderCopyExF(renderer_, sdl, sprite.source ? &src : nullptr, &dst, sprite.rotation,
                      &center, sprite.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    ++drawCalls_;
}

bool Renderer::DrawFast(TextureHandle texture, const SDL_Rect& part, const SDL_Rect& at) {
    const Slot& slot = slots_[texture.index];
    if (slot.format == TextureFormat::Rgb565) {
        // A 16-bit picture is widened to the frame's format pixel by pixel at every draw: over a
        // large part of the screen (a busy frame drawn whole) from a copy in the frame's format
        // instead, made by that same widening (so the same pixels) and let go at rest.
        const ScaledKey key{
            texture.index, texture.generation, part.x, part.y, part.w, part.h, part.w, part.h};
        SDL_Texture* copy = FindScaled(key);
        if (!copy) {
            const glm::ivec2 out = OutputSize();
            SDL_Rect visible = at;
            if (!clips_.empty()) {
                const RectF& c = clips_.back();
                const SDL_Rect clip{static_cast<int>(c.x), static_cast<int>(c.y),
                                    static_cast<int>(c.w), static_cast<int>(c.h)};
                if (!SDL_IntersectRect(&at, &clip, &visible)) return false;
            }
            const bool large =
                static_cast<long>(visible.w) * visible.h * 4 >= static_cast<long>(out.x) * out.y;
            if (large) copy = Scaled(key, slots_[texture.index].texture, opaqueFormat_, true);
        }
        if (!copy) return false;
        SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(renderer_, copy, nullptr, &at);
        ++drawCalls_;
        return true;
    }
    const SDL_Rect in{slot.interior.x, slot.interior.y, slot.interior.w, slot.interior.h};
    if (in.w <= 0 || part.x != 0 || part.y != 0 || part.w != slot.width || part.h != slot.height)
        return false;
    // A see-through picture whose middle is opaque (a card inside its rounded corners): the
    // middle copied, only the rim around it blended. An opaque pixel blends to itself.
    SDL_Texture* sdl = slot.texture;
    const SDL_Rect rim[4] = {{0, 0, part.w, in.y},
                             {0, in.y + in.h, part.w, part.h - in.y - in.h},
                             {0, in.y, in.x, in.h},
                             {in.x + in.w, in.y, part.w - in.x - in.w, in.h}};
    SDL_SetTextureBlendMode(sdl, SDL_BLENDMODE_BLEND);
    for (const SDL_Rect& piece : rim) {
        if (piece.w <= 0 || piece.h <= 0) continue;
        const SDL_Rect to{at.x + piece.x, at.y + piece.y, piece.w, piece.h};
        SDL_RenderCopy(renderer_, sdl, &piece, &to);
    }
    SDL_SetTextureBlendMode(sdl, SDL_BLENDMODE_NONE);
    const SDL_Rect middle{at.x + in.x, at.y + in.y, in.w, in.h};
    SDL_RenderCopy(renderer_, sdl, &in, &middle);
    SDL_SetTextureBlendMode(sdl, SDL_BLENDMODE_BLEND);
    ++drawCalls_;
    return true;
}

void Renderer::FillRect(const RectF& rect, Color color) {
    const SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    const SDL_FRect r{rect.x, rect.y, rect.w, rect.h};
    // An opaque colour is a plain fill (a memset in software), not a blend per pixel.
    if (c.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRectF(renderer_, &r);
    if (c.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    ++drawCalls_;
}

void Renderer::DrawTriangles(TextureHandle texture, std::span<const Vertex> vertices,
                             std::span<const int> indices) {
    if (vertices.empty()) return;
    std::vector<SDL_Vertex> sdl(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        sdl[i].position = {vertices[i].position.x, vertices[i].position.y};
        sdl[i].color = ToSdl(vertices[i].color);
        sdl[i].tex_coord = {vertices[i].uv.x, vertices[i].uv.y};
    }
    SDL_Texture* tex = Lookup(texture);
    if (tex) {
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
    }
    SDL_RenderGeometry(renderer_, tex, sdl.data(), static_cast<int>(sdl.size()),
                       indices.empty() ? nullptr : indices.data(),
                       static_cast<int>(indices.size()));
    ++drawCalls_;
}

void Renderer::PushClip(const RectF& rect) {
    RectF clip = rect;
    if (!clips_.empty()) {
        const RectF& outer = clips_.back();
        const float x0 = std::max(clip.x, outer.x), y0 = std::max(clip.y, outer.y);
        const float x1 = std::min(clip.x + clip.w, outer.x + outer.w);
        const float y1 = std::min(clip.y + clip.h, outer.y + outer.h);
        clip = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    clips_.push_back(clip);
    ApplyClip();
}

void Renderer::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
    ApplyClip();
}

void Renderer::ApplyClip() {
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const RectF& c = clips_.back();
    // An empty clip must hide everything; SDL treats a zero-sized rectangle as "no clip".
    const int x = static_cast<int>(std::floor(c.x)), y = static_cast<int>(std::floor(c.y));
    SDL_Rect r{x, y, std::max(1, static_cast<int>(std::ceil(c.x + c.w)) - x),
               std::max(1, static_cast<int>(std::ceil(c.y + c.h)) - y)};
    if (c.w <= 0 || c.h <= 0) r = {-10, -10, 1, 1};
    SDL_RenderSetClipRect(renderer_, &r);
}

Image Renderer::ReadPixels() const {
    const glm::ivec2 size = OutputSize();
    Image image(size.x, size.y);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(),
                             size.x * 4) != 0) {
        lastError_ = SDL_GetError();
        return {};
    }
    return image;
}

void Renderer::Present() {
    SDL_RenderPresent(renderer_);
    // A copy not drawn for a while belongs to a picture that has gone (or a size a tween only
    // passed through); the frames of a still screen are not presented and age nothing.
    constexpr std::uint64_t kKeepFrames = 90;
    ++presented_;
    std::erase_if(scaled_, [this](const ScaledCopy& c) {
        if (c.lastUsed + kKeepFrames >= presented_) return false;
        SDL_DestroyTexture(c.texture);
        return true;
    });
}

SDL_Texture* Renderer::FindScaled(const ScaledKey& key) {
    for (ScaledCopy& c : scaled_) {
        if (c.key == key) {
            c.lastUsed = presented_;
            return c.texture;
        }
    }
    return nullptr;
}

SDL_Texture* Renderer::Scaled(const ScaledKey& key, SDL_Texture* source, Uint32 format, bool busy) {
    if (SDL_Texture* kept = FindScaled(key)) return kept;
    // A picture as large as the screen drawn at another size is rare and passing (a window's
    // opening tween); its copy would cost more than it saves.
    constexpr long kLargestCopy = 1 << 20;
    if (!busy && static_cast<long>(key.dw) * key.dh > kLargestCopy) return nullptr;
    SDL_Texture* copy =
        SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, key.dw, key.dh);
    if (!copy) return nullptr;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    bool ok = SDL_SetRenderTarget(renderer_, copy) == 0;
    if (ok) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
        // The picture's own pixels, alpha included: the tint and the blend come when the copy
        // is drawn, as they would on the scaled picture.
        SDL_SetTextureColorMod(source, 255, 255, 255);
        SDL_SetTextureAlphaMod(source, 255);
        SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
        const SDL_Rect part{key.sx, key.sy, key.sw, key.sh};
        ok = SDL_RenderCopy(renderer_, source, &part, nullptr) == 0;
        SDL_SetTextureBlendMode(
            source, slots_[key.index].opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    }
    SDL_SetRenderTarget(renderer_, previous);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    ApplyClip();
    if (!ok) {
        lastError_ = SDL_GetError();
        SDL_DestroyTexture(copy);
        return nullptr;
    }
    scaled_.push_back({key, copy, presented_, busy});
    // A tween passes through a new size every frame: the copies of the sizes it left go first
    // when they would hold more than a few screens of pictures.
    constexpr std::size_t kMostBytes = 24u << 20;
    while (scaled_.size() > 1 && ScaledCopyBytes() > kMostBytes) {
        auto oldest = std::min_element(
            scaled_.begin(), scaled_.end() - 1,
            [](const ScaledCopy& a, const ScaledCopy& b) { return a.lastUsed < b.lastUsed; });
        SDL_DestroyTexture(oldest->texture);
        scaled_.erase(oldest);
    }
    return copy;
}

void Renderer::DropScaled(std::uint32_t index) {
    std::erase_if(scaled_, [index](const ScaledCopy& c) {
        if (c.key.index != index) return false;
        SDL_DestroyTexture(c.texture);
        return true;
    });
}

void Renderer::ReleaseBusyCopies() {
    std::erase_if(scaled_, [](const ScaledCopy& c) {
        if (!c.busy) return false;
        SDL_DestroyTexture(c.texture);
        return true;
    });
}

void Renderer::DropAllScaled() {
    for (const ScaledCopy& c : scaled_)
        SDL_DestroyTexture(c.texture);
    scaled_.clear();
}

std::size_t Renderer::ScaledCopyBytes() const {
    std::size_t bytes = 0;
    for (const ScaledCopy& c : scaled_)
        bytes += static_cast<std::size_t>(c.key.dw) * c.key.dh * 4;
    return bytes;
}

const std::string& Renderer::LastError() const {
    return lastError_;
}

}  // namespace Platform
