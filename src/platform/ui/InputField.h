#pragma once

#include <string>

#include "platform/core/Handle.h"
#include "platform/events/Event.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace Platform::UI {

// A one-line text entry. A click selects it (the event system then sends it typed text and
// keys, and a phone shows its keyboard); Return, Escape or a press elsewhere ends the edit.
// Typed text is taken as plain characters (no control characters, rich-text tags shown as
// typed) and never grows past characterLimit characters, so what a player types is always
// bounded. While empty, the placeholder shows.
class InputField : public Selectable, public IPointerClickHandler, public ITextInputHandler {
public:
    // At most this many characters (code points); values outside 1..kMaxCharacters are
    // bounded to it.
    static constexpr int kMaxCharacters = 256;
    int characterLimit = 32;
    Color caretColor{0.15f, 0.15f, 0.15f, 1};

    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    // Replaces the text (cut to the limit, control characters dropped); onValueChanged when it
    // changed and `notify` is set.
    void SetText(std::string_view text, bool notify = true);
    void SetTextComponent(Text* text);
    void SetPlaceholder(Text* placeholder);
    bool isFocused() const { return focused_; }
    // Selects the field for typing (as a click does).
    void Focus();

    void OnPointerClick(PointerEventData& event) override;
    void OnTextInput(const char* utf8) override;
    void OnKey(int key) override;
    void OnDeselect() override;

protected:
    void Update() override;
    void OnDisable() override;

private:
    int Limit() const;
    void Refresh();

    std::string text_;
    Handle<Text> textComponent_;
    Handle<Text> placeholder_;
    Handle<Image> caret_;
    bool focused_ = false;
    double focusTime_ = 0;
};

// Counts UTF-8 code points.
std::size_t Utf8Length(std::string_view s);

}  // namespace Platform::UI
