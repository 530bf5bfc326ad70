/*
 * Opens one gallery page on an offscreen 720 x 1280 frame and plays it with synthetic pointer
 * events. The constructor registers the scene, loads it and runs two frames, so a test starts with
 * the page already up; taps queue input that the frames after them consume.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/gallery/GalleryScene.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/time/SimulatedClock.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/window/OffscreenBackend.h"

namespace AppTest {

// One page of the gallery in a portrait frame in memory, played with taps.
class GalleryPageFixture : public ::testing::Test {
protected:
    // Declared first, since members are built in order and both backend and engine are constructed
    // from it.
    Platform::SimulatedClock clock;
    Platform::OffscreenBackend backend{clock, {720, 1280}};
    Platform::Engine engine{clock};

    explicit GalleryPageFixture(const std::string& page) {
        App::RegisterGalleryScene(engine, page);
        engine.scenes().LoadScene(App::kGallerySceneName);
        Frames(2);
    }

    void Frames(int n) {
        // Checked before each frame, so a page that shuts the engine down ends the run early.
        for (int i = 0; i < n && !engine.isShutDown(); ++i) {
            backend.WaitForNextFrame(engine);
            engine.RunFrame(&backend);
        }
    }
    void TapObject(Platform::GameObject& o) {
        auto* rt = o.GetComponent<Platform::UI::RectTransform>();
        const auto corners = rt->WorldCorners();
        const glm::vec2 p = rt->canvas()->CanvasToScreen((corners[0] + corners[2]) * 0.5f);
        engine.input().Push(Platform::InputEvent::PointerDown(p.x, p.y));
        engine.input().Push(Platform::InputEvent::PointerUp(p.x, p.y));
        Frames(2);
    }
};

}  // namespace AppTest
