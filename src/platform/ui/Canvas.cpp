/*
 * Turns a tree of objects into drawing and pointer hits through one shared recursion, Walk, which
 * hands transform, rectangle, opacity, raycast flag and clip down from parent to child. Build and
 * Raycast call Sync first so that the root rectangle fits the screen, and differ mainly in the
 * callbacks they pass. Enabled canvases register in a file-wide list, which BuildAll goes through
 * in drawing order and RaycastAll in reverse, so what is drawn last is hit first. The safe-area
 * components re-anchor their own rectangles against the canvas they sit under.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <optional>

#include "platform/core/GameObject.h"
#include "platform/gfx/Screen.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace Platform::UI {

namespace {
// Non-owning pointers in the order of enabling: OnEnable appends and OnDisable removes, so a
// disabled canvas leaves no entry behind.
std::vector<Canvas*> gCanvases;
std::uint64_t gEnableSerial = 0;

// Copied for each object, so a change reaches its descendants but not its siblings. `world` leads
// to canvas units, while `clip` is in screen pixels; no clip value means unclipped.
struct WalkState {
    glm::mat3 world{1.0f};
    UiRect rect;
    float alpha = 1;
    bool blocksRaycasts = true;
    std::optional<RectF> clip;
};

// Rectangles that do not meet give size zero, not a negative one: spans 0..10 and 20..30 give x0 =
// 20, x1 = 10 and width 0.
RectF Intersect(const RectF& a, const RectF& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

RectF Bounds(const std::array<glm::vec2, 4>& q) {
    glm::vec2 lo = q[0], hi = q[0];
    for (const auto& p : q)
        lo = glm::min(lo, p), hi = glm::max(hi, p);
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Walks the subtree in drawing order. `visit` sees every active object with its state;
// `leave` runs after its children.
template <typename Visit, typename Leave>
void Walk(const Canvas& canvas, GameObject& object, const WalkState& parent, Visit& visit,
          Leave& leave) {
    // Returning here drops the whole subtree, not just this object.
    if (!object.activeInHierarchy() || object.IsPendingDestroy()) return;
    WalkState state = parent;
    if (auto* rt = object.GetComponent<RectTransform>()) {
        // The canvas's own object has no parent rectangle to resolve anchors against. An object
        // without a RectTransform keeps the inherited matrix and rectangle, so its children lay
        // out against the nearest ancestor that has one.
        if (&object != &canvas.gameObject())
            state.world = parent.world * rt->LocalToParentIn(parent.rect);
        else
            state.world = rt->LocalToParent();
        state.rect = rt->rect();
    }
    for (const auto& c : object.components()) {
        if (c->IsPendingDestroy()) continue;
        if (auto* group = dynamic_cast<CanvasGroup*>(c.get()); group && group->enabled()) {
            // Nested groups multiply: 0.5 inside 0.5 draws at 0.25. The raycast flag is and-ed
            // instead, so an inner group cannot turn back on what an outer one turned off.
            state.alpha *= group->alpha;
            state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
        }
    }
    // Runs before this object's own mask is applied, so a mask's graphics are clipped by the masks
    // above it but not by itself.
    visit(object, state);
    bool masked = false;
    if (auto* mask = object.GetComponent<RectMask>(); mask && mask->enabled()) {
        DrawContext ctx{&canvas, state.world, state.rect, state.alpha, canvas.scaleFactor()};
        const RectF box = Bounds(ctx.QuadOf(state.rect));
        // Narrowed by the outer clip, so the state alone holds the effect of every mask above and
        // Raycast needs no stack.
        state.clip = state.clip ? Intersect(*state.clip, box) : box;
        masked = true;
    }
    // `leave` runs twice for a masked object: with true before its children and with false after
    // them.
    if (masked) leave(object, state, true);
    for (std::size_t i = 0; i < object.childCount(); ++i)
        Walk(canvas, object.child(i), state, visit, leave);
    leave(object, state, false);
}
}  // namespace

void Canvas::Awake() {
    if (!gameObject().GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
    Sync();
}

void Canvas::OnEnable() {
    // Each enabling takes a new serial, so a canvas switched off and on again moves above others
    // of the same sortingOrder.
    enableSerial_ = ++gEnableSerial;
    gCanvases.push_back(this);
}

void Canvas::OnDisable() {
    gCanvases.erase(std::remove(gCanvases.begin(), gCanvases.end(), this), gCanvases.end());
}

glm::vec2 Canvas::screenSize() const {
    if (const Screen* screen = Screen::Instance()) return glm::vec2(screen->size());
    return scaler.referenceResolution;
}

float Canvas::scaleFactor() const {
    // Asked for every corner drawn: keep the last answer while screen and scaler stay.
    const glm::vec2 screen = screenSize();
    // The key must hold every input the scale depends on, or a stale scale would be returned. The
    // screen and match fields start at -1 to force the first computation.
    if (screen != cachedScreen_ || scaler.referenceResolution != cachedReference_ ||
        scaler.matchWidthOrHeight != cachedMatch_) {
        cachedScreen_ = screen;
        cachedReference_ = scaler.referenceResolution;
        cachedMatch_ = scaler.matchWidthOrHeight;
        cachedScale_ = scaler.ScaleFactor(screen);
    }
    return cachedScale_;
}

glm::vec2 Canvas::canvasSize() const {
    return scaler.CanvasSize(screenSize());
}

glm::vec2 Canvas::ScreenToCanvas(glm::vec2 pixels) const {
    const float s = scaleFactor();
    // With a screen 1080 high and a scale of 2, pixel (100, 80) becomes (50, 500).
    return {pixels.x / s, (screenSize().y - pixels.y) / s};
}

glm::vec2 Canvas::CanvasToScreen(glm::vec2 canvas) const {
    const float s = scaleFactor();
    return {canvas.x * s, screenSize().y - canvas.y * s};
}

glm::vec2 Canvas::PixelDeltaToCanvas(glm::vec2 delta) const {
    const float s = scaleFactor();
    // A movement has no origin, so the screen height drops out and only the sign of y turns.
    return {delta.x / s, -delta.y / s};
}

void Canvas::Sync() {
    auto* rt = gameObject().GetComponent<RectTransform>();
    if (!rt) return;
    const glm::vec2 size = canvasSize();
    // With both anchors at the lower-left corner and a centred pivot, a position of half the size
    // puts the rectangle's corner on the origin: 1920x1080 is centred at (960, 540). Values set
    // elsewhere on these fields are overwritten at the next Sync.
    rt->layout.anchorMin = rt->layout.anchorMax = {0, 0};
    rt->layout.pivot = {0.5f, 0.5f};
    rt->layout.sizeDelta = size;
    rt->layout.anchoredPosition = size * 0.5f;
    rt->localScale = {1, 1};
    rt->localRotation = 0;
}

void Canvas::Build(DrawList& list) {
    Sync();
    const float scale = scaleFactor();
    auto visit = [&](GameObject& object, const WalkState& state) {
        for (const auto& c : object.components()) {
            auto* g = dynamic_cast<Graphic*>(c.get());
            // Walk checks the object only, so each graphic's own enabled state is checked here.
            if (!g || !g->enabled() || g->IsPendingDestroy()) continue;
            g->Populate(list, DrawContext{this, state.world, state.rect, state.alpha, scale});
        }
    };
    // A mask pushes its clip before its children and pops it after them.
    auto leaveTracked = [&](GameObject& object, const WalkState& state, bool entering) {
        auto* mask = object.GetComponent<RectMask>();
        const bool isMask = mask && mask->enabled();
        if (!isMask) return;
        // Walk has filled in the clip before it calls with entering true.
        if (entering)
            list.PushClip(*state.clip);
        else
            list.PopClip();
    };
    Walk(*this, gameObject(), WalkState{}, visit, leaveTracked);
}

Graphic* Canvas::Raycast(glm::vec2 pixels) {
    Sync();
    const glm::vec2 point = ScreenToCanvas(pixels);
    Graphic* hit = nullptr;
    auto visit = [&](GameObject& object, const WalkState& state) {
        // Children are still walked, but they inherit the false flag and return here as well.
        if (!state.blocksRaycasts) return;
        if (state.clip && !state.clip->Contains(pixels)) return;
        bool inside = false, computed = false;
        glm::vec2 local{0, 0};
        for (const auto& c : object.components()) {
            auto* g = dynamic_cast<Graphic*>(c.get());
            if (!g || !g->enabled() || !g->raycastTarget || g->IsPendingDestroy()) continue;
            // The inverse is worked out at most once per object, and only if it has a graphic that
            // can be hit.
            if (!computed) {
                local = TransformPoint(glm::inverse(state.world), point);
                computed = true;
            }
            inside = g->HitTest(local, state.rect);
            // No early exit: the walk follows drawing order, so the last graphic to accept the
            // point is the topmost.
            if (inside) hit = g;
        }
    };
    auto leave = [](GameObject&, const WalkState&, bool) {};
    Walk(*this, gameObject(), WalkState{}, visit, leave);
    return hit;
}

std::vector<Canvas*> Canvas::ActiveCanvases() {
    std::vector<Canvas*> list;
    for (Canvas* c : gCanvases)
        if (c->IsActiveAndEnabled()) list.push_back(c);
    // Serials are compared within one sortingOrder only: orders 0, 1, 0 with serials 1, 2, 3 sort
    // as serials 1, 3, 2.
    std::stable_sort(list.begin(), list.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->enableSerial_ < b->enableSerial_;
    });
    return list;
}

void Canvas::BuildAll(DrawList& list) {
    list.Clear();
    for (Canvas* c : ActiveCanvases())
        c->Build(list);
}

Graphic* Canvas::RaycastAll(glm::vec2 pixels) {
    auto canvases = ActiveCanvases();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
        if (Graphic* g = (*it)->Raycast(pixels)) return g;
    return nullptr;
}

void SafeAreaFitter::Awake() {
    if (!gameObject().GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
    Apply();
}

void SafeAreaFitter::Apply() {
    auto* rt = gameObject().GetComponent<RectTransform>();
    const Canvas* canvas = rt ? rt->canvas() : nullptr;
    const Screen* screen = Screen::Instance();
    // Without a canvas above it nothing is written; Update tries again on the next frame.
    if (!rt || !canvas) return;
    const glm::vec2 size = canvas->screenSize();
    const RectF safe = screen ? screen->safeArea() : RectF{0, 0, size.x, size.y};
    // Anchors as fractions of the screen, so the fitter works whatever the scaler does.
    const glm::vec2 min{safe.x / size.x, (size.y - safe.y - safe.h) / size.y};
    const glm::vec2 max{(safe.x + safe.w) / size.x, (size.y - safe.y) / size.y};
    // Checked every frame; written only when the safe area moved.
    if (rt->layout.anchorMin == min && rt->layout.anchorMax == max &&
        rt->layout.sizeDelta == glm::vec2(0, 0) && rt->layout.anchoredPosition == glm::vec2(0, 0))
        return;
    rt->layout.anchorMin = min;
    rt->layout.anchorMax = max;
    rt->layout.sizeDelta = {0, 0};
    rt->layout.anchoredPosition = {0, 0};
}

void SafeAreaScaler::Awake() {
    Apply();
}

void SafeAreaScaler::Apply() {
    auto* rt = gameObject().GetComponent<RectTransform>();
    const Canvas* canvas = rt ? rt->canvas() : nullptr;
    if (!rt || !canvas) return;
    const Screen* screen = Screen::Instance();
    const glm::vec2 size = canvas->screenSize();
    const float perUnit = canvas->scaleFactor();
    // These three are divisors below.
    if (size.x <= 0 || size.y <= 0 || perUnit <= 0) return;
    const RectF safe = screen ? screen->safeArea() : RectF{0, 0, size.x, size.y};
    const glm::vec2 units{safe.w / perUnit, safe.h / perUnit};
    const glm::vec2 whole = canvas->canvasSize();
    const bool byHeight = canvas->scaler.matchWidthOrHeight >= 0.5f;
    // A canvas of 1920x1080 units at scale 1, matching height, with a safe area of 1800x972 gives
    // k = 972 / 1080 = 0.9. The rectangle becomes 2000x1080 units, which scaled by 0.9 covers
    // 1800x972 again.
    const float share = byHeight ? units.y / whole.y : units.x / whole.x;
    // The lower bound keeps the division by k from blowing up for a tiny safe area; the upper one
    // keeps the layout from being enlarged.
    const float k = std::clamp(share, 0.05f, 1.0f);
    const glm::vec2 middle{(safe.x + safe.w / 2) / size.x, (size.y - safe.y - safe.h / 2) / size.y};
    const glm::vec2 sizeDelta = units / k;
    // Checked every frame; written only when the safe area or the scaler moved.
    if (rt->layout.anchorMin == middle && rt->layout.anchorMax == middle &&
        rt->layout.sizeDelta == sizeDelta && rt->localScale == glm::vec2(k, k) &&
        rt->layout.anchoredPosition == glm::vec2(0, 0) && rt->layout.pivot == glm::vec2(0.5f))
        return;
    // Both anchors share one point, the safe area's centre, so sizeDelta is the full size and
    // scaling about the centred pivot leaves that centre in place.
    rt->layout.anchorMin = rt->layout.anchorMax = middle;
    rt->layout.pivot = {0.5f, 0.5f};
    rt->layout.anchoredPosition = {0, 0};
    rt->layout.sizeDelta = sizeDelta;
    rt->localScale = {k, k};
}

}  // namespace Platform::UI
