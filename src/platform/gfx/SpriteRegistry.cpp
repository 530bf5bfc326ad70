#include "platform/gfx/SpriteRegistry.h"

namespace Platform {

SpriteRegistry::~SpriteRegistry() {
    if (!renderer_) return;
    for (auto& [name, entry] : entries_)
        if (entry.owned) renderer_->DestroyTexture(entry.sprite.texture);
}

bool SpriteRegistry::Register(std::string name, const Image& image, glm::vec4 border) {
    if (name.empty() || image.Empty() || !renderer_) return false;
    const TextureHandle texture = renderer_->CreateTexture(image);
    if (texture.generation == 0) return false;
    Remove(name);
    Sprite sprite{
        texture, {0, 0, static_cast<float>(image.width), static_cast<float>(image.height)}, border};
    entries_.emplace(std::move(name), Entry{sprite, true});
    return true;
}

bool SpriteRegistry::Alias(std::string name, const Sprite& sprite) {
    if (name.empty() || sprite.texture.generation == 0) return false;
    Remove(name);
    entries_.emplace(std::move(name), Entry{sprite, false});
    return true;
}

std::optional<Sprite> SpriteRegistry::Find(std::string_view name) const {
    auto it = entries_.find(name);
    if (it == entries_.end()) return std::nullopt;
    if (renderer_ && !renderer_->IsAlive(it->second.sprite.texture)) return std::nullopt;
    return it->second.sprite;
}

bool SpriteRegistry::Remove(std::string_view name) {
    auto it = entries_.find(name);
    if (it == entries_.end()) return false;
    if (it->second.owned && renderer_) renderer_->DestroyTexture(it->second.sprite.texture);
    entries_.erase(it);
    return true;
}

}  // namespace Platform
