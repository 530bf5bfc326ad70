#include "platform/window/DrawingBackend.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/ui/Canvas.h"

namespace Platform {

DrawingBackend::~DrawingBackend() = default;

void DrawingBackend::SetUp(std::unique_ptr<Renderer> renderer, glm::ivec2 size, float density) {
    renderer_ = std::move(renderer);
    partialRedraw_ = std::string(renderer_->BackendName()) == "software";
    // Missing fonts do not stop the run; the screen is made without them.
    try {
        fonts_ = std::make_unique<FontLibrary>();
    } catch (const std::exception& e) {
        Log::Error("no font for the game's texts: {}", e.what());
    }
    screen_ = std::make_unique<Screen>(renderer_.get(), fonts_.get(), size);
    screen_->SetSize(size, density);
}

void DrawingBackend::RequestScreenshot(std::string path, std::function<void(bool)> done) {
    screenshotPath_ = std::move(path);
    screenshotDone_ = std::move(done);
}

void DrawingBackend::Render(Engine&) {
    lastChanged_ = false;
    if (!renderer_ || !Visible()) return;
    std::swap(list_, previous_);
    UI::Canvas::BuildAll(list_);
    const std::uint64_t signature = list_.Signature();
    const bool forced = screen_->TakeRedrawRequest();
    if (haveDrawn_ && signature == lastSignature_ && !forced && screenshotPath_.empty()) {
        ++skipped_;
        // Nothing drawn: the screen still shows the older list.
        std::swap(list_, previous_);
        return;
    }
    const glm::ivec2 size = screen_->size();
    std::vector<RectF> dirty;
    bool partial = false;
    // A software frame keeps its pixels between frames, so only what changed is drawn again
    // (the rest would be drawn the same, pixel for pixel). An accelerated back buffer does not
    // keep them.
    if (haveDrawn_ && !forced && screenshotPath_.empty() && partialRedraw_) {
        dirty = UI::DrawList::Difference(previous_, list_);
        list_.WidenOverWholeDrawings(dirty);
        float area = 0;
        // Only the screen's part of an area counts: a change off the screen draws nothing.
        for (RectF& r : dirty) {
            const float x0 = std::max(0.0f, std::floor(r.x)), y0 = std::max(0.0f, std::floor(r.y));
            const float x1 = std::min<float>(size.x, std::floor(r.x) + std::ceil(r.w) + 1);
            const float y1 = std::min<float>(size.y, std::floor(r.y) + std::ceil(r.h) + 1);
            r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
            area += r.w * r.h;
        }
        std::erase_if(dirty, [](const RectF& r) { return r.w <= 0 || r.h <= 0; });
        partial = area < 0.6f * size.x * size.y;
    }
    if (partial) {
        for (const RectF& r : dirty) {
            pixelsDrawn_ += static_cast<double>(r.w) * r.h;
            renderer_->PushClip(r);
            renderer_->FillRect(r, screen_->clearColor);
            list_.Execute(*renderer_, &r);
            renderer_->PopClip();
        }
        ++partialFrames_;
    } else {
        pixelsDrawn_ += static_cast<double>(size.x) * size.y;
        renderer_->Clear(screen_->clearColor);
        list_.Execute(*renderer_);
    }
    if (!screenshotPath_.empty()) {
        const std::string path = std::move(screenshotPath_);
        screenshotPath_.clear();
        std::string error;
        Image frame = renderer_->ReadPixels();
        // A screen is opaque; blending in memory can leave the alpha a level short of full.
        for (std::size_t i = 3; i < frame.rgba.size(); i += 4)
            frame.rgba[i] = 255;
        const bool ok = !frame.Empty() && frame.SavePng(path, &error);
        if (ok)
            Log::Info("screenshot written to {}", path);
        else
            Log::Error("cannot write the screenshot {}: {}", path,
                       error.empty() ? renderer_->LastError() : error);
        auto done = std::move(screenshotDone_);
        screenshotDone_ = nullptr;
        if (done) done(ok);
    }
    renderer_->Present();
    lastChanged_ = true;
    lastSignature_ = signature;
    haveDrawn_ = true;
    ++drawn_;
}

}  // namespace Platform
