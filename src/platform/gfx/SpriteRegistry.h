#pragma once

#include <functional>
#include <glm/vec4.hpp>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/gfx/Image.h"
#include "platform/gfx/Renderer.h"

namespace Platform {

// A picture the UI can draw: a texture, the part of it to use, and the 9-slice borders (left,
// bottom, right, top in texture pixels) that stay unstretched when the sprite is drawn larger.
struct Sprite {
    TextureHandle texture;
    RectF source;  // in texture pixels
    glm::vec4 border{0, 0, 0, 0};
    bool HasBorder() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }
};

// Pictures by name, so that scenes and the game can say "ui/button" instead of carrying
// textures around. The registry owns the textures it uploaded and frees them when it goes (or
// when a name is registered again). Main thread only.
class SpriteRegistry {
public:
    // `renderer` must outlive the registry; it may be null for runs that draw nothing, and then
    // every Register fails.
    explicit SpriteRegistry(Renderer* renderer) : renderer_(renderer) {}
    ~SpriteRegistry();
    SpriteRegistry(const SpriteRegistry&) = delete;
    SpriteRegistry& operator=(const SpriteRegistry&) = delete;

    // Uploads `image` as sprite `name` (replacing and freeing an older one of that name), in
    // `format` where the renderer can keep it so. Returns false, registering nothing, when the
    // name is empty, the image is empty or the upload fails.
    bool Register(std::string name, const Image& image, glm::vec4 border = {0, 0, 0, 0},
                  TextureFormat format = TextureFormat::Rgba8888);
    // Registers sprite `name` to be painted by `paint` when it is first looked up (Find), not
    // now: a game registers many pictures (every window's icons) of which a screen at rest
    // shows few, and each upload holds its pixels. Replaces an older sprite of that name.
    // False for an empty name or painter, or without a renderer. A painter that gives an
    // empty image, or an upload that fails, leaves the sprite missing (Find: nothing).
    bool RegisterPainted(std::string name, std::function<Image()> paint,
                         glm::vec4 border = {0, 0, 0, 0});
    // Adds a sprite over a texture someone else owns (an atlas cell); the registry will not
    // free it.
    bool Alias(std::string name, const Sprite& sprite);
    // The sprite called `name`, or nothing. A sprite whose texture was freed elsewhere is
    // reported as missing. A painted sprite is painted and uploaded here the first time.
    std::optional<Sprite> Find(std::string_view name) const;
    // Whether `name` is registered (a painted sprite not painted yet counts), without painting.
    bool Has(std::string_view name) const;
    // Whether `name` is a painted sprite that no Find has painted yet.
    bool WaitsForPaint(std::string_view name) const;
    // Frees the sprite (and its texture when the registry owns it); false when unknown.
    bool Remove(std::string_view name);
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        Sprite sprite;
        bool owned;
        // Until the first Find: what paints it (then emptied).
        std::function<Image()> paint;
    };
    Renderer* renderer_;
    // Mutable: Find paints a waiting sprite, which changes no sprite anyone can see.
    mutable std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace Platform
