#pragma once

#include "frame/windows/WindowData.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/ui/Text.h"

namespace Frame::UserWindow {

// A line element of the result windows.
class ResultTextLineIniter : public Platform::Component {
public:
    static constexpr const char* kTemplate = "Element/ResultTextLine";

    Platform::Handle<Platform::UI::Text> text0;
    Platform::Handle<Platform::UI::Text> text1;
    Platform::Handle<Platform::UI::Text> text2;
    Platform::Handle<Platform::GameObject> cupObj;
    ResultTextLineData data;

    // A one-string line shows Text1 alone in text0; otherwise text1 and text2 show the two
    // texts in their colours and the cup mark shows when IsImageMark.
    void Show();
};

}  // namespace Frame::UserWindow
