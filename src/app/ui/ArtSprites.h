#pragma once

#include <functional>
#include <string>

#include "app/art/Art.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/SpriteRegistry.h"

namespace App {

// The art library draws RGBA8 with straight alpha, row by row: the renderer's own layout, so a
// picture goes over as it is.
Platform::Image ToUpload(const Art::Image& art);

// Uploads a picture of the art library as sprite `name` (replacing an older one). False when it
// cannot be uploaded.
bool RegisterArtSprite(Platform::SpriteRegistry& sprites, std::string name, const Art::Image& art);
// The same for a large opaque backdrop, kept in 16-bit colour where the renderer can.
bool RegisterArtBackdrop(Platform::SpriteRegistry& sprites, std::string name,
                         const Art::Image& art);
// The same, painted only when the sprite is first looked up (SpriteRegistry::RegisterPainted):
// for pictures a screen at rest seldom shows, such as the windows' icons.
bool RegisterArtSpriteWhenUsed(Platform::SpriteRegistry& sprites, std::string name,
                               std::function<Art::Image()> paint);

}  // namespace App
