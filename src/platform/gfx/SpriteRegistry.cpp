/*
 * Maps names to sprites in three kinds of entry: uploaded at once, painted on first lookup, or
 * borrowed from another owner. A non-empty `paint` marks an entry that has no texture yet, and
 * `owned` decides whether its texture is destroyed with it. The registering methods check their
 * input before Remove clears the name, so a rejected call leaves the older sprite in place.
 */
#include "platform/gfx/SpriteRegistry.h"

#include <utility>

namespace Platform {

SpriteRegistry::~SpriteRegistry() {
    if (!renderer_) return;
    for (auto& [name, entry] : entries_)
        if (entry.owned && !entry.paint) renderer_->DestroyTexture(entry.sprite.texture);
}

bool SpriteRegistry::Register(std::string name, const Image& image, glm::vec4 border,
                              TextureFormat format) {
    if (name.empty() || image.Empty() || !renderer_) return false;
    const TextureHandle texture = renderer_->CreateTexture(image, format);
    // Uploading before Remove means a failed upload keeps the old sprite too.
    if (texture.generation == 0) return false;
    Remove(name);
    Sprite sprite{
        texture, {0, 0, static_cast<float>(image.width), static_cast<float>(image.height)}, border};
    entries_.emplace(std::move(name), Entry{sprite, true, nullptr});
    return true;
}

bool SpriteRegistry::Alias(std::string name, const Sprite& sprite) {
    if (name.empty() || sprite.texture.generation == 0) return false;
    Remove(name);
    entries_.emplace(std::move(name), Entry{sprite, false, nullptr});
    return true;
}

bool SpriteRegistry::RegisterPainted(std::string name, std::function<Image()> paint,
                                     glm::vec4 border) {
    if (name.empty() || !paint || !renderer_) return false;
    Remove(name);
    Sprite sprite;
    sprite.border = border;
    entries_.emplace(std::move(name), Entry{sprite, true, std::move(paint)});
    return true;
}

bool SpriteRegistry::Has(std::string_view name) const {
    auto it = entries_.find(name);
    if (it == entries_.end()) return false;
    // A waiting entry counts without a texture; without a renderer, liveness can't be checked, so
    // being registered is enough.
    return it->second.paint || !renderer_ || renderer_->IsAlive(it->second.sprite.texture);
}

bool SpriteRegistry::WaitsForPaint(std::string_view name) const {
    auto it = entries_.find(name);
    return it != entries_.end() && it->second.paint;
}

std::optional<Sprite> SpriteRegistry::Find(std::string_view name) const {
    auto it = entries_.find(name);
    if (it == entries_.end()) return std::nullopt;
    if (Entry& entry = it->second; entry.paint) {
        // The painter is emptied before it runs, so it runs at most once, even if it looks up its
        // own name. After a failure the entry stays with an empty handle, and later calls end at
        // the liveness check below.
        const Image image = std::exchange(entry.paint, nullptr)();
        if (image.Empty()) return std::nullopt;
        const TextureHandle texture = renderer_->CreateTexture(image);
        if (texture.generation == 0) return std::nullopt;
        entry.sprite.texture = texture;
        entry.sprite.source = {0, 0, static_cast<float>(image.width),
                               static_cast<float>(image.height)};
    }
    if (renderer_ && !renderer_->IsAlive(it->second.sprite.texture)) return std::nullopt;
    return it->second.sprite;
}

bool SpriteRegistry::Remove(std::string_view name) {
    auto it = entries_.find(name);
    if (it == entries_.end()) return false;
    // Borrowed textures and entries still waiting for paint have nothing to free here.
    if (it->second.owned && renderer_ && !it->second.paint)
        renderer_->DestroyTexture(it->second.sprite.texture);
    entries_.erase(it);
    return true;
}

}  // namespace Platform
