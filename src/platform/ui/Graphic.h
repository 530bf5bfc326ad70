#pragma once

#include <glm/mat3x3.hpp>

#include "platform/core/Component.h"
#include "platform/gfx/Renderer.h"
#include "platform/ui/DrawList.h"
#include "platform/ui/RectLayout.h"

namespace Platform::UI {

class Canvas;
class RectTransform;

// What a graphic needs to put itself into the frame: where its rectangle is and how to reach
// screen pixels from there.
struct DrawContext {
    const Canvas* canvas = nullptr;
    // From the graphic's own space to canvas space.
    glm::mat3 world{1.0f};
    // Its rectangle in its own space.
    UiRect rect;
    // Opacity of the canvas groups above it, multiplied.
    float alpha = 1;
    // Screen pixels per canvas unit.
    float scale = 1;

    glm::vec2 ToPixels(glm::vec2 local) const;
    // The rectangle's corners (or any local rectangle's) as a screen quad: top-left, top-right,
    // bottom-right, bottom-left.
    std::array<glm::vec2, 4> QuadOf(const UiRect& local) const;
    // True when the graphic is neither rotated nor mirrored on screen.
    bool AxisAligned() const;
};

// Base of everything drawn on a canvas: a colour, whether the pointer can hit it, and a way
// to add itself to the frame. Draw order is the hierarchy's: parents before children, siblings
// in order, so later means on top. Needs a RectTransform on its object (added when missing).
class Graphic : public Component {
public:
    Color color{1, 1, 1, 1};
    // Whether pointer events can land on it. Plain decorations turn this off so presses go to
    // what lies below.
    bool raycastTarget = true;
    // Takes presses and clicks but no drags: a drag that starts on it goes to what lies below
    // (a box floating over cards stays tappable while the cards under it can still be dragged).
    bool passesDrags = false;
    // Multiplies the colour; selectables use it for their press and disabled tints so that a
    // colour tween and a press tint do not fight.
    Color stateTint{1, 1, 1, 1};

    RectTransform& rectTransform() const;
    // The colour as drawn: colour x tint x canvas-group opacity.
    Color FinalColor(float groupAlpha) const;

    // Adds its drawing to `list`.
    virtual void Populate(DrawList& list, const DrawContext& context) = 0;
    // Whether a point of its own space hits it (by default: inside its rectangle).
    virtual bool HitTest(glm::vec2 local, const UiRect& rect) const { return rect.Contains(local); }

protected:
    void Awake() override;
};

}  // namespace Platform::UI
