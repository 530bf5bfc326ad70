#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/IBackend.h"
#include "platform/gfx/FontLibrary.h"
#include "platform/gfx/Renderer.h"
#include "platform/gfx/Screen.h"
#include "platform/ui/DrawList.h"

namespace Platform {

// What the window backend and the frame-in-memory backend share: the renderer, the fonts, the
// Screen the UI reads, and the drawing of the canvases. Render builds the frame's draw list and
// draws and presents it only when it differs from the last frame drawn (or a redraw was asked
// for), so a still screen costs next to nothing. Screenshots are taken from a drawn frame.
class DrawingBackend : public IBackend {
public:
    ~DrawingBackend() override;

    Renderer& renderer() { return *renderer_; }
    Screen& screen() { return *screen_; }
    // Null when the font could not be found (texts then draw nothing).
    FontLibrary* fonts() { return fonts_.get(); }

    // Writes the next frame as a PNG file at `path` (the frame is drawn even if nothing
    // changed) and then calls `done` with whether the file was written.
    void RequestScreenshot(std::string path, std::function<void(bool)> done = {});
    bool screenshotPending() const { return !screenshotPath_.empty(); }

    // Frames drawn and frames skipped because nothing changed; of the drawn ones, those drawn
    // only where they changed.
    long framesDrawn() const { return drawn_; }
    long framesSkipped() const { return skipped_; }
    long framesDrawnInPart() const { return partialFrames_; }
    // Pixels drawn so far, every frame counted with the areas it drew again (a whole frame is
    // the screen's size): what a still screen costs, however its frames were drawn.
    double pixelsDrawn() const { return pixelsDrawn_; }
    // Whether the last Render drew a picture that differs from the one before (the loop keeps
    // frames coming while it does; see FrameDemand).
    bool lastFrameChanged() const { return lastChanged_; }
    // Whether a frame may be drawn only where it changed (on by default for software
    // renderers, whose frame keeps its pixels).
    void SetPartialRedraw(bool on) { partialRedraw_ = on; }
    const UI::DrawList& lastDrawList() const { return list_; }

    void Render(Engine& engine) override;

protected:
    DrawingBackend() = default;
    // Takes the renderer and makes the fonts and the screen of `size` pixels.
    void SetUp(std::unique_ptr<Renderer> renderer, glm::ivec2 size, float density);
    // Whether the frame can be seen at all (a minimised window cannot).
    virtual bool Visible() const { return true; }

    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<FontLibrary> fonts_;
    std::unique_ptr<Screen> screen_;

private:
    UI::DrawList list_;
    UI::DrawList previous_;
    bool partialRedraw_ = false;
    long partialFrames_ = 0;
    double pixelsDrawn_ = 0;
    std::uint64_t lastSignature_ = 0;
    bool haveDrawn_ = false;
    bool lastChanged_ = false;
    long drawn_ = 0;
    long skipped_ = 0;
    std::string screenshotPath_;
    std::function<void(bool)> screenshotDone_;
};

}  // namespace Platform
