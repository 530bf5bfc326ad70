/*
 * Moves a content rectangle behind a viewport in answer to drags, the wheel, calls from code and
 * leftover speed. Limits are worked out in the viewport's own space: ContentBounds brings the
 * content there, ClampDelta finds the correction, and MoveContent turns a viewport-space step into
 * a new canvas position. Drag and wheel input moves first and clamps second, because the clamp
 * reads the bounds anew. LateUpdate measures the speed of a drag through lastBoundsMin_ and spends
 * it once dragging_ is false.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <glm/matrix.hpp>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"

namespace Platform::UI {

namespace {
// The zero third component leaves out the matrix's translation, so a distance is turned and scaled
// but not shifted.
glm::vec2 Linear(const glm::mat3& m, glm::vec2 v) {
    const glm::vec3 r = m * glm::vec3(v, 0.0f);
    return {r.x, r.y};
}
}  // namespace

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport_.Get()) return v;
    return gameObject().GetComponent<RectTransform>();
}

UiRect ScrollRect::ContentBounds() const {
    RectTransform* content = content_.Get();
    RectTransform* view = View();
    if (!content || !view) return {};
    const glm::mat3 toView = glm::inverse(view->LocalToWorld());
    glm::vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (glm::vec2 corner : content->WorldCorners()) {
        const glm::vec2 p = TransformPoint(toView, corner);
        lo = glm::min(lo, p), hi = glm::max(hi, p);
    }
    return {lo, hi - lo};
}

void ScrollRect::MoveContent(glm::vec2 delta) {
    RectTransform* content = content_.Get();
    RectTransform* view = View();
    if (!content || !view || (delta.x == 0 && delta.y == 0)) return;
    content->SetPosition(content->position() + Linear(view->LocalToWorld(), delta));
}

// Each axis is settled alone, even one with scrolling switched off. With a view from 0 to 100,
// content from 20 to 320 gets -20, content from -250 to 50 gets 50, and content from -50 to 250
// gets 0.
glm::vec2 ScrollRect::ClampDelta() const {
    RectTransform* view = View();
    if (!view || !content_.Get()) return {0, 0};
    const UiRect b = ContentBounds();
    const UiRect v = view->rect();
    glm::vec2 d{0, 0};
    for (int axis = 0; axis < 2; ++axis) {
        if (b.size[axis] <= v.size[axis]) {
            // Content that fits: at the top (y) or at the left (x).
            d[axis] = axis == 1 ? v.max()[axis] - b.max()[axis] : v.min[axis] - b.min[axis];
        } else if (b.min[axis] > v.min[axis]) {
            d[axis] = v.min[axis] - b.min[axis];
        } else if (b.max()[axis] < v.max()[axis]) {
            d[axis] = v.max()[axis] - b.max()[axis];
        }
    }
    return d;
}

glm::vec2 ScrollRect::normalizedPosition() const {
    RectTransform* view = View();
    if (!view || !content_.Get()) return {0, 0};
    const UiRect b = ContentBounds();
    const UiRect v = view->rect();
    glm::vec2 n{0, 0};
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = b.size[axis] - v.size[axis];
        // The share of the hidden length that lies below or left of the view: a view from 0 to 100
        // and content from -50 to 250 hide 200, so 50 / 200 gives 0.25. The threshold avoids
        // dividing by almost nothing.
        if (hidden > 1e-4f) n[axis] = std::clamp((v.min[axis] - b.min[axis]) / hidden, 0.0f, 1.0f);
    }
    return n;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 position) {
    RectTransform* view = View();
    if (!view || !content_.Get()) return;
    const UiRect b = ContentBounds();
    const UiRect v = view->rect();
    glm::vec2 d{0, 0};
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = b.size[axis] - v.size[axis];
        if (hidden <= 0) continue;
        const float wantMin = v.min[axis] - std::clamp(position[axis], 0.0f, 1.0f) * hidden;
        d[axis] = wantMin - b.min[axis];
    }
    MoveContent(d);
    // Any glide ends here, or the next LateUpdate would carry the content off the requested place.
    velocity_ = {0, 0};
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::SetVerticalNormalizedPosition(float y) {
    SetNormalizedPosition({normalizedPosition().x, y});
}

void ScrollRect::SetHorizontalNormalizedPosition(float x) {
    SetNormalizedPosition({x, normalizedPosition().y});
}

void ScrollRect::OnBeginDrag(PointerEventData&) {
    dragging_ = true;
    velocity_ = {0, 0};
}

void ScrollRect::OnDrag(PointerEventData& event) {
    RectTransform* view = View();
    const Canvas* canvas = view ? view->canvas() : nullptr;
    if (!canvas || !content_.Get()) return;
    // Pixels become canvas units, then viewport units. A switched-off axis is cleared only in the
    // last space, because horizontal and vertical mean the viewport's own axes.
    const glm::vec2 world = canvas->PixelDeltaToCanvas(event.delta);
    glm::vec2 local = Linear(glm::inverse(view->LocalToWorld()), world);
    if (!horizontal) local.x = 0;
    if (!vertical) local.y = 0;
    MoveContent(local);
    MoveContent(ClampDelta());
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& event) {
    if (!content_.Get() || !View() || event.scroll == 0) return;
    velocity_ = {0, 0};
    // Away from the user shows what lies above (or to the left): the content moves down
    // (or right).
    const float step = event.scroll * wheelStep;
    MoveContent(vertical ? glm::vec2(0, -step) : glm::vec2(step, 0));
    MoveContent(ClampDelta());
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::ScrollBy(glm::vec2 delta) {
    if (!content_.Get() || !View()) return;
    velocity_ = {0, 0};
    MoveContent(delta);
    MoveContent(ClampDelta());
    onValueChanged.Invoke(normalizedPosition());
}

glm::vec2 ScrollRect::viewSize() const {
    const RectTransform* view = View();
    return view ? view->rect().size : glm::vec2(0, 0);
}

void ScrollRect::LateUpdate() {
    if (!content_.Get() || !View()) return;
    const float dt = static_cast<float>(engine().time().unscaledDeltaTime());
    const glm::vec2 boundsMin = ContentBounds().min;
    if (dragging_ && inertia && dt > 0 && haveLast_) {
        // A smoothed estimate of the finger's speed, for the glide after the release.
        const glm::vec2 now = (boundsMin - lastBoundsMin_) / dt;
        // The weight grows with the frame time: 0.2 for a 0.02 s frame, and from 0.1 s on the new
        // reading replaces the old. Holding still pulls the speed toward zero, so a pause before
        // the release shortens the glide.
        velocity_ = velocity_ + (now - velocity_) * std::min(1.0f, dt * 10);
    } else if (!dragging_ && dt > 0) {
        if (inertia && (velocity_.x != 0 || velocity_.y != 0)) {
            // Raising the rate to dt keeps the decay independent of the frame rate: at 0.135, a
            // speed of 1000 falls to 135 after one second. The cut below 1 ends the otherwise
            // endless tail.
            velocity_ *= std::pow(decelerationRate, dt);
            if (std::abs(velocity_.x) < 1) velocity_.x = 0;
            if (std::abs(velocity_.y) < 1) velocity_.y = 0;
            glm::vec2 step = velocity_ * dt;
            if (!horizontal) step.x = 0;
            if (!vertical) step.y = 0;
            MoveContent(step);
        } else {
            velocity_ = {0, 0};
        }
        // Runs even without a glide, so content resized since the last frame is pulled back too.
        // An axis that needed correcting has hit its limit and loses its speed, while the other
        // glides on.
        const glm::vec2 clamp = ClampDelta();
        if (clamp.x != 0) velocity_.x = 0;
        if (clamp.y != 0) velocity_.y = 0;
        MoveContent(clamp);
        if (ContentBounds().min != boundsMin) onValueChanged.Invoke(normalizedPosition());
    }
    // Read after the moves above, so the next difference holds only what happened between two
    // LateUpdate calls.
    lastBoundsMin_ = ContentBounds().min;
    haveLast_ = true;
}

}  // namespace Platform::UI
