/*
 * Holds the state of the one live Screen. A size change goes through SetSize, which stores the
 * size, requests a redraw and then raises the events, so a listener already reads the new size;
 * safeArea is computed from size and insets on each call.
 */
#include "platform/gfx/Screen.h"

#include <algorithm>
#include <stdexcept>

namespace Platform {

namespace {
Screen* gInstance = nullptr;
}

Screen::Screen(Renderer* renderer, FontLibrary* fonts, glm::ivec2 sizePixels)
    : renderer_(renderer), fonts_(fonts), sprites_(renderer), size_(sizePixels) {
    // Throwing from the constructor skips the destructor, so the first Screen stays registered.
    if (gInstance) throw std::logic_error("only one Screen may exist at a time");
    gInstance = this;
}

Screen::~Screen() {
    if (gInstance == this) gInstance = nullptr;
}

Screen* Screen::Instance() {
    return gInstance;
}

RectF Screen::safeArea() const {
    const float w = std::max(0.0f, size_.x - insetLeft_ - insetRight_);
    const float h = std::max(0.0f, size_.y - insetTop_ - insetBottom_);
    return {insetLeft_, insetTop_, w, h};
}

void Screen::SetSafeAreaInsets(float left, float top, float right, float bottom) {
    insetLeft_ = std::max(0.0f, left);
    insetTop_ = std::max(0.0f, top);
    insetRight_ = std::max(0.0f, right);
    insetBottom_ = std::max(0.0f, bottom);
    redrawRequested_ = true;
}

void Screen::SetSize(glm::ivec2 sizePixels, float pixelDensity) {
    pixelDensity_ = pixelDensity;
    if (sizePixels == size_) return;
    // Taken before size_ changes, since orientation() derives from it. A square counts as
    // portrait.
    const Orientation before = orientation();
    size_ = sizePixels;
    redrawRequested_ = true;
    resized.Invoke(size_);
    if (orientation() != before) orientationChanged.Invoke(orientation());
}

}  // namespace Platform
