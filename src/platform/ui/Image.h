#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/gfx/SpriteRegistry.h"
#include "platform/ui/Graphic.h"

namespace Platform::UI {

// A picture on the canvas: a sprite (or a plain colour without one) drawn whole, as a 9-slice
// (corners kept, edges and middle stretched) or partly filled (a progress bar, a radial timer).
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Where the fill starts: Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top;
    // Radial360: 0 top, 1 right, 2 bottom, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;

    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Canvas units per sprite pixel of the 9-slice borders (2 draws the corners twice as big).
    float borderScale = 1;
    // Simple images only: fit the picture inside the rectangle keeping its proportions.
    bool preserveAspect = false;

    const std::optional<Sprite>& sprite() const {
        Resolve();
        return sprite_;
    }
    void SetSprite(std::optional<Sprite> sprite) {
        sprite_ = sprite, spriteName_.clear(), unresolved_ = false;
    }
    // Looks the sprite up by name in the screen's registry. Returns false (and keeps drawing a
    // plain colour) when there is no such sprite or no screen. A sprite painted on first use
    // (SpriteRegistry::RegisterPainted) is looked up only when the image is first drawn or
    // measured, so a window built ahead and kept hidden holds no pictures.
    bool SetSprite(std::string_view name);
    const std::string& spriteName() const { return spriteName_; }

    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1.
    void SetFillAmount(float amount);

    // The sprite's size in pixels ((0, 0) without a sprite).
    glm::vec2 NativeSize() const;
    // Sizes the rectangle to the sprite's native size (one canvas unit per pixel).
    void SetNativeSize();

    void Populate(DrawList& list, const DrawContext& context) override;

private:
    void PopulateSliced(DrawList& list, const DrawContext& context, Color color);
    void PopulateRadial(DrawList& list, const DrawContext& context, Color color);

    // Looks up a sprite SetSprite left for later.
    void Resolve() const;

    mutable std::optional<Sprite> sprite_;
    std::string spriteName_;
    mutable bool unresolved_ = false;
    float fillAmount_ = 1;
};

}  // namespace Platform::UI
