#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/HeadlessRunner.h"
#include "platform/gfx/FontLibrary.h"
#include "platform/gfx/Renderer.h"
#include "platform/gfx/Screen.h"
#include "platform/input/TextInput.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"

namespace Platform::UI {

// A 400 x 800 screen drawn in memory, one canvas at scale 1 (a canvas unit is a pixel), an
// event system, and a headless runner at 30 frames a second. Boxes are placed by their
// top-left pixel, as the screen shows them.
class UiTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 400;
    static constexpr int kHeight = 800;

    HeadlessRunner runner{30};
    std::unique_ptr<Renderer> renderer = Renderer::Offscreen(kWidth, kHeight);
    std::unique_ptr<FontLibrary> fonts = std::make_unique<FontLibrary>();
    Screen screen{renderer.get(), fonts.get(), {kWidth, kHeight}};
    GameObject* root = nullptr;
    Canvas* canvas = nullptr;
    EventSystem* events = nullptr;

    void SetUp() override {
        TextInput::Get().SetActive(false);
        root = &engine().CreateObject("Canvas");
        canvas = &root->AddComponent<Canvas>();
        canvas->scaler.referenceResolution = {kWidth, kHeight};
        canvas->Sync();
        events = &engine().CreateObject("EventSystem").AddComponent<EventSystem>();
    }
    void TearDown() override { TextInput::Get().SetActive(false); }

    Engine& engine() { return runner.engine(); }

    RectTransform& Box(GameObject& parent, const std::string& name, float x, float y, float w,
                       float h) {
        RectTransform& rt = CreateRect(parent, name);
        rt.SetAnchors({0, 1}, {0, 1});
        rt.SetPivot({0, 1});
        rt.SetAnchoredPosition({x, -y});
        rt.SetSizeDelta({w, h});
        return rt;
    }
    // A plain coloured picture that takes the pointer.
    Image& Picture(GameObject& parent, const std::string& name, float x, float y, float w, float h,
                   Color color = {1, 1, 1, 1}) {
        auto& image = Box(parent, name, x, y, w, h).gameObject().AddComponent<Image>();
        image.color = color;
        return image;
    }
    // The frame as the canvases draw it now.
    Platform::Image Draw() {
        DrawList list;
        Canvas::BuildAll(list);
        renderer->Clear({0, 0, 0, 1});
        list.Execute(*renderer);
        return renderer->ReadPixels();
    }
    static glm::ivec4 Pixel(const Platform::Image& image, int x, int y) {
        const std::uint8_t* p = image.Pixel(x, y);
        return {p[0], p[1], p[2], p[3]};
    }
    // The time at which scripted input reaches the n-th frame from now (half a frame early,
    // so rounding never moves it to a neighbour).
    std::function<double(int)> FrameTimes() {
        const double now = engine().time().realtimeSinceStartup();
        const double step = runner.frameInterval();
        return [now, step](int n) { return now + (n - 0.5) * step; };
    }
    // Down and up at the point, then a frame to deliver them.
    void TapAt(float x, float y) {
        runner.Tap(x, y);
        runner.RunFrames(1);
    }
};

}  // namespace Platform::UI
