#pragma once

#include <functional>
#include <string>
#include <vector>

#include "frame/windows/ResultButtonIniter.h"
#include "platform/core/Component.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace Frame {

// Asks for a line of text: a head, the field with its hint, a delete button and the buttons.
class InputWindowScreen : public Platform::Component {
public:
    Platform::Handle<Platform::UI::Text> headText;
    Platform::Handle<Platform::UI::InputField> input;
    Platform::Handle<Platform::UI::Text> hintText;
    Platform::Handle<Platform::GameObject> buttonRoot;

    // `onInput` gets the field's text each time editing ends.
    void Init(const std::string& head, const std::string& text, const std::string& hint,
              std::vector<UserWindow::ResultButtonData> buttons,
              std::function<void(const std::string&)> onInput);
    void Build();
    // The delete button: empties the field.
    void OnDelete();

protected:
    void OnDestroy() override;

private:
    void Hook();

    std::vector<UserWindow::ResultButtonData> buttons_;
    std::vector<Platform::Handle<UserWindow::ResultButtonIniter>> items_;
    std::function<void(const std::string&)> onInput_;
    Platform::Handle<Platform::UI::InputField> hooked_;
    Platform::Event<const std::string&>::Id subscription_ = 0;
};

}  // namespace Frame
