#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <memory>

#include "platform/events/Event.h"
#include "platform/gfx/Renderer.h"
#include "platform/gfx/SpriteRegistry.h"

namespace Platform {

class FontLibrary;

enum class Orientation { Portrait, Landscape };

// What the game knows about the screen it draws on: its size in pixels, orientation, safe area,
// and the drawing services (renderer, fonts, sprites by name). The backend that owns the window
// (or the frame in memory) makes one and keeps it up to date; canvases and widgets read it.
// One at a time (Instance); main thread only.
class Screen {
public:
    // `renderer` and `fonts` may be null (a run that draws nothing); both must outlive this.
    // A second live Screen throws std::logic_error.
    Screen(Renderer* renderer, FontLibrary* fonts, glm::ivec2 sizePixels);
    ~Screen();
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    static Screen* Instance();

    Renderer* renderer() const { return renderer_; }
    FontLibrary* fonts() const { return fonts_; }
    SpriteRegistry& sprites() { return sprites_; }

    glm::ivec2 size() const { return size_; }
    Orientation orientation() const {
        return size_.y >= size_.x ? Orientation::Portrait : Orientation::Landscape;
    }
    bool isPortrait() const { return orientation() == Orientation::Portrait; }
    // Pixels per window point (2 on a high-DPI display); informational.
    float pixelDensity() const { return pixelDensity_; }

    // The part of the screen free of notches and system bars, in pixels with the origin at the
    // top-left corner. The whole screen unless insets were set.
    RectF safeArea() const;
    // Insets in pixels from each edge (for trying a phone's cut-outs on a desktop). Negative
    // values count as 0.
    void SetSafeAreaInsets(float left, float top, float right, float bottom);

    // Backend only: the drawable size changed (a resize, a rotation).
    void SetSize(glm::ivec2 sizePixels, float pixelDensity = 1.0f);

    // Turns the window to a portrait or a landscape shape, its longer side kept (a desktop
    // window; set by the backend, empty where the shape is the device's to choose). A window
    // already of that shape stays as it is.
    std::function<void(bool portrait)> turnWindow;

    // The colour the frame is cleared to before the canvases draw.
    Color clearColor{0.05f, 0.09f, 0.07f, 1};

    // Asks for the next frame to be drawn even when nothing visible changed (a texture whose
    // pixels were replaced in place, say).
    void RequestRedraw() { redrawRequested_ = true; }
    // Backend only: reads and clears the request.
    bool TakeRedrawRequest() {
        const bool r = redrawRequested_;
        redrawRequested_ = false;
        return r;
    }

    // Raised after the size changes, with the new size; orientationChanged also when the
    // orientation flips with it.
    Event<glm::ivec2> resized;
    Event<Orientation> orientationChanged;

private:
    Renderer* renderer_;
    FontLibrary* fonts_;
    SpriteRegistry sprites_;
    glm::ivec2 size_;
    float pixelDensity_ = 1.0f;
    float insetLeft_ = 0, insetTop_ = 0, insetRight_ = 0, insetBottom_ = 0;
    bool redrawRequested_ = true;
};

}  // namespace Platform
