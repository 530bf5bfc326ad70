#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/gfx/Renderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

// Dialogs with a fixed number of button slots.
namespace Frame::HUD {

struct ButtonModel {
    std::string title;
    std::function<void()> action;
    ButtonModel& setTitle(std::string t) { return title = std::move(t), *this; }
    ButtonModel& setAction(std::function<void()> a) { return action = std::move(a), *this; }
};

struct DialogButtonModel : ButtonModel {
    DialogButtonModel& setTitle(std::string t) { return title = std::move(t), *this; }
    DialogButtonModel& setAction(std::function<void()> a) { return action = std::move(a), *this; }
};

inline constexpr Platform::Color kIdleGrey{0.62f, 0.63f, 0.65f, 1};

// A slot of a dialog: runs its action, then its second action (the dialog hides itself there).
class DialogButton : public Platform::Component, public Platform::UI::IPointerClickHandler {
public:
    Platform::Handle<Platform::UI::Text> title;
    Platform::Handle<Platform::UI::Image> background;
    std::function<void()> action;
    std::function<void()> secondAction;
    void OnPointerClick(Platform::UI::PointerEventData& event) override;
    void Click();
};

// A slot of the pop-up window: runs its action.
class PopUpButton : public Platform::Component, public Platform::UI::IPointerClickHandler {
public:
    Platform::Handle<Platform::UI::Text> title;
    Platform::Handle<Platform::UI::Image> background;
    Platform::Color selectedColor{1, 1, 1, 1};
    std::function<void()> action;
    void OnPointerClick(Platform::UI::PointerEventData& event) override;
    void Click();
};

// A message and up to as many buttons as it has slots. A button without an action shows grey
// and just closes the dialog.
class DialogWindowsBase : public Platform::Component {
public:
    Platform::Handle<Platform::GameObject> container;
    Platform::Handle<Platform::UI::Text> message;
    std::vector<Platform::Handle<DialogButton>> buttons;

    // Buttons beyond the slots are left out (with a logged warning).
    void show(const std::string& text, const std::vector<DialogButtonModel>& models);
    void hide();
};

// Up to as many buttons as it has slots, over a panel whose height follows the orientation.
class PopUpWindow : public Platform::Component {
public:
    std::vector<Platform::Handle<PopUpButton>> buttons;
    Platform::Handle<Platform::UI::RectTransform> heightElement;
    float portraitYoffset = 0;
    float lanscapeYoffset = 0;

    void show(const std::vector<ButtonModel>& models);
    void hide();
    bool isOpened() const;

protected:
    void Start() override { ApplyHeight(); }
    void Update() override;

private:
    void ApplyHeight();
    int orientation_ = -1;
};

// The window named "DialogWindow" and its usual questions.
class DialogWindowsBuilder {
public:
    static constexpr const char* kWindowName = "DialogWindow";
    // False when the scene has no such window.
    static bool ShowSimpleMessage(const std::string& text);
    static bool ShowSimpleOkMessage(const std::string& text, std::function<void()> ok = {});
    static bool ShowTwoButtonsWindow(const std::string& text, DialogButtonModel first,
                                     DialogButtonModel second);
    static bool ShowOkCancelMessage(const std::string& text, std::function<void()> ok,
                                    std::function<void()> cancel = {});
    static bool ShowLaterMessage(const std::string& text, std::function<void()> ok,
                                 std::function<void()> cancel, std::function<void()> later);

private:
    static DialogWindowsBase* Window();
};

}  // namespace Frame::HUD
