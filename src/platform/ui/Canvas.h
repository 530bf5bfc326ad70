#pragma once

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>
#include <vector>

#include "platform/core/Component.h"
#include "platform/events/Event.h"
#include "platform/ui/DrawList.h"
#include "platform/ui/RectLayout.h"

namespace Platform::UI {

class Graphic;

// The root of a UI tree: maps screen pixels to canvas units with its scaler and draws its
// subtree in hierarchy order. Put it on a root object; it adds the RectTransform that spans the
// whole canvas. Canvases draw in ascending sortingOrder (ties: the order they were enabled),
// so a higher order lies on top and is hit first.
//
// The screen size comes from Screen::Instance(), or the scaler's reference resolution when
// there is no screen (a test without drawing).
class Canvas : public Component {
public:
    CanvasScaler scaler;
    int sortingOrder = 0;

    glm::vec2 screenSize() const;
    // Screen pixels per canvas unit.
    float scaleFactor() const;
    glm::vec2 canvasSize() const;
    // Screen pixels (origin top-left, y down) to canvas units (origin lower-left, y up), and
    // back. A pointer's movement converts with PixelDeltaToCanvas.
    glm::vec2 ScreenToCanvas(glm::vec2 pixels) const;
    glm::vec2 CanvasToScreen(glm::vec2 canvas) const;
    glm::vec2 PixelDeltaToCanvas(glm::vec2 delta) const;

    // Brings its RectTransform to the current canvas size (done before drawing and hit tests;
    // call it after changing the scaler when you need sizes at once).
    void Sync();
    // Adds the subtree's drawing to `list`.
    void Build(DrawList& list);
    // The topmost graphic under the screen point that takes the pointer, or nullptr: active,
    // enabled, raycastTarget set, inside every mask above it, not under a group that does not
    // block raycasts.
    Graphic* Raycast(glm::vec2 pixels);

    // Enabled canvases in drawing order.
    static std::vector<Canvas*> ActiveCanvases();
    // Every active canvas into `list` (cleared first), in drawing order.
    static void BuildAll(DrawList& list);
    // The topmost graphic of all canvases under the point.
    static Graphic* RaycastAll(glm::vec2 pixels);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override { Sync(); }

private:
    std::uint64_t enableSerial_ = 0;
    mutable glm::vec2 cachedScreen_{-1, -1};
    mutable glm::vec2 cachedReference_{0, 0};
    mutable float cachedMatch_ = -1;
    mutable float cachedScale_ = 1;
};

// Keeps its RectTransform on the screen's safe area (the whole screen by default): put the
// HUD's layouts under one so nothing lands under a notch. Its parent must span the whole
// canvas (the canvas itself, usually).
class SafeAreaFitter : public Component {
public:
    void Apply();

protected:
    void Awake() override;
    void Update() override { Apply(); }
};

// Keeps its RectTransform on the screen's safe area like SafeAreaFitter, but keeps the
// canvas's units inside it along the scaler's match axis: the rectangle is the safe area's size
// divided by k and scaled by k, where k is the safe share of the canvas's height (a canvas that
// matches height) or width (one that matches width). A layout built for the whole canvas then
// fits a safe area of any size; with no insets k is 1 and it is a plain stretched rectangle.
// Its parent must span the whole canvas.
class SafeAreaScaler : public Component {
public:
    void Apply();

protected:
    void Awake() override;
    void Update() override { Apply(); }
};

}  // namespace Platform::UI
