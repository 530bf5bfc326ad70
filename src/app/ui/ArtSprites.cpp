/*
 * Turns pictures of the art library into images the sprite registry takes, and registers them
 * either at once or as a painter to run later.
 */
#include "app/ui/ArtSprites.h"

namespace App {

Platform::Image ToUpload(const Art::Image& art) {
    Platform::Image image;
    image.width = art.Width();
    image.height = art.Height();
    image.rgba = art.Bytes();
    return image;
}

bool RegisterArtSprite(Platform::SpriteRegistry& sprites, std::string name, const Art::Image& art) {
    return sprites.Register(std::move(name), ToUpload(art));
}

bool RegisterArtBackdrop(Platform::SpriteRegistry& sprites, std::string name,
                         const Art::Image& art) {
    // The zero borders are spelled out only to reach the format argument; Rgb565 stores no alpha,
    // so transparency in the art would be lost.
    return sprites.Register(std::move(name), ToUpload(art), {0, 0, 0, 0},
                            Platform::TextureFormat::Rgb565);
}

bool RegisterArtSpriteWhenUsed(Platform::SpriteRegistry& sprites, std::string name,
                               std::function<Art::Image()> paint) {
    return sprites.RegisterPainted(std::move(name),
                                   [paint = std::move(paint)] { return ToUpload(paint()); });
}

}  // namespace App
