#pragma once

#include <functional>
#include <string>

#include "platform/gfx/Renderer.h"

namespace Frame::UserWindow {

// One button of a dialog or result window.
struct ResultButtonData {
    ResultButtonData() = default;
    ResultButtonData(std::string name, int color = 0, std::function<void()> callback = {},
                     bool playAD = false)
        : Name(std::move(name)), Color(color), Callback(std::move(callback)), mPlayAD(playAD) {}

    std::string Name;
    // Index into the button element's skins.
    int Color = 0;
    // Runs when the button is clicked; may be empty (the button then does nothing).
    std::function<void()> Callback;
    // The button shows its advertisement face (a video mark) instead of the plain label.
    bool mPlayAD = false;
};

// One line of a result window: one text, or a left text, an optional cup mark and a right text.
struct ResultTextLineData {
    ResultTextLineData() = default;
    ResultTextLineData(std::string text, Platform::Color color)
        : Text1(std::move(text)), ColorText1(color), IsOneString(true) {}
    ResultTextLineData(std::string text1, Platform::Color color1, bool imageMark, std::string text2,
                       Platform::Color color2)
        : Text1(std::move(text1)),
          ColorText1(color1),
          IsImageMark(imageMark),
          Text2(std::move(text2)),
          ColorText2(color2) {}

    std::string Text1;
    Platform::Color ColorText1{1, 1, 1, 1};
    bool IsImageMark = false;
    std::string Text2;
    Platform::Color ColorText2{1, 1, 1, 1};
    bool IsOneString = false;
};

// One month of the medal collection.
struct CollectionData {
    // The medal's sprite name.
    std::string MedalImage;
    std::string MonthText;
};

}  // namespace Frame::UserWindow
