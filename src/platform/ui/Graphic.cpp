/*
 * Maps a graphic's local rectangle to screen pixels, works out its drawn colour, and adds the
 * RectTransform that rectTransform() dereferences without a check.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace Platform::UI {

glm::vec2 DrawContext::ToPixels(glm::vec2 local) const {
    return canvas->CanvasToScreen(TransformPoint(world, local));
}

std::array<glm::vec2, 4> DrawContext::QuadOf(const UiRect& local) const {
    return {ToPixels({local.min.x, local.max().y}), ToPixels(local.max()),
            ToPixels({local.max().x, local.min.y}), ToPixels(local.min)};
}

bool DrawContext::AxisAligned() const {
    // glm indexes columns first: [0][1] and [1][0] are zero without rotation or skew, and a
    // negative diagonal entry means a mirrored axis.
    return world[0][1] == 0 && world[1][0] == 0 && world[0][0] > 0 && world[1][1] > 0;
}

void Graphic::Awake() {
    if (!gameObject().GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

RectTransform& Graphic::rectTransform() const {
    return *gameObject().GetComponent<RectTransform>();
}

Color Graphic::FinalColor(float groupAlpha) const {
    Color c = color * stateTint;
    c.a *= groupAlpha;
    return c;
}

}  // namespace Platform::UI
