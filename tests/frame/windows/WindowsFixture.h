#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/windows/UITemplates.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessRunner.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"

namespace WindowsTest {

// The headless engine at 50 frames a second (a frame is 0.02 s, so slides land on frame
// boundaries), a portrait canvas of 1080 x 1920 units (one unit per pixel: there is no screen),
// and the templates a test registers, removed again at its end.
class WindowsFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 0.02;
    Platform::HeadlessRunner runner{50};
    Platform::Engine& engine = runner.engine();
    std::vector<std::string> templates;

    ~WindowsFixture() override {
        for (const auto& t : templates)
            Frame::UITemplates::Unregister(t);
    }

    void Template(const std::string& path, Frame::UITemplates::Builder builder) {
        Frame::UITemplates::Register(path, std::move(builder));
        templates.push_back(path);
    }

    Platform::GameObject& CanvasRoot(const std::string& name) {
        Platform::GameObject& o = engine.CreateObject(name);
        o.AddComponent<Platform::UI::Canvas>().scaler.referenceResolution = {1080, 1920};
        return o;
    }

    // A window object: a rectangle under `parent`, hidden as the scene keeps its windows.
    Platform::GameObject& Window(Platform::GameObject& parent, const std::string& name) {
        Platform::UI::RectTransform& rt = Platform::UI::CreateRect(parent, name);
        rt.Stretch();
        rt.gameObject().SetActive(false);
        return rt.gameObject();
    }
};

}  // namespace WindowsTest
