/*
 * Holds a line of UTF-8 text and pushes it into a separate label, with a placeholder and a
 * blinking caret around it. Both ways in, SetText and OnTextInput, pass through Filter, which
 * drops control characters and broken bytes and stops at the room left. An edit begins in Focus
 * and ends in OnDeselect, and focused_ gates the typed text and keys between them. Code that
 * changes text_ or focused_ calls Refresh before it fires an event, so listeners find the label
 * already up to date.
 */
#include "platform/ui/InputField.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Keys.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"

namespace Platform::UI {

std::size_t Utf8Length(std::string_view s) {
    std::size_t n = 0;
    // Continuation bytes have the form 10xxxxxx and are not counted: "é" is C3 A9, two bytes but
    // one character.
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

namespace {
// Keeps printable characters of a UTF-8 string, whole code points only, up to `room` of them.
std::string Filter(std::string_view in, std::size_t room) {
    std::string out;
    std::size_t i = 0, taken = 0;
    while (i < in.size() && taken < room) {
        const unsigned char c = static_cast<unsigned char>(in[i]);
        // The lead byte's high bits give the sequence length: 0xC3 >> 5 is 0x6, so two bytes. Zero
        // marks a byte that cannot start a character.
        std::size_t len = c < 0x80           ? 1
                          : (c >> 5) == 0x6  ? 2
                          : (c >> 4) == 0xE  ? 3
                          : (c >> 3) == 0x1E ? 4
                                             : 0;
        if (len == 0 || i + len > in.size()) {
            ++i;  // a broken byte: skip it
            continue;
        }
        bool whole = true;
        for (std::size_t k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(in[i + k]) & 0xC0) != 0x80) whole = false;
        if (!whole) {
            // Only the lead byte is dropped, so a valid character that follows a broken sequence
            // is still found.
            ++i;
            continue;
        }
        if (!(len == 1 && (c < 0x20 || c == 0x7F))) {
            out.append(in.substr(i, len));
            ++taken;
        }
        // Control characters are stepped over without using up any room.
        i += len;
    }
    return out;
}
}  // namespace

int InputField::Limit() const {
    return std::clamp(characterLimit, 1, kMaxCharacters);
}

void InputField::SetText(std::string_view text, bool notify) {
    std::string filtered = Filter(text, static_cast<std::size_t>(Limit()));
    // The comparison uses the filtered text, so input that differs only in dropped characters
    // raises no event.
    if (filtered == text_) return;
    text_ = std::move(filtered);
    Refresh();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::SetTextComponent(Text* text) {
    textComponent_ = Handle<Text>(text);
    if (text) text->richText = false;  // what the player types is shown as typed
    Refresh();
}

void InputField::SetPlaceholder(Text* placeholder) {
    placeholder_ = Handle<Text>(placeholder);
    Refresh();
}

void InputField::Focus() {
    if (!IsInteractable() || !IsActiveAndEnabled()) return;
    EventSystem* system = EventSystem::Current();
    if (!system) return;
    system->SetSelected(this);
    focused_ = true;
    focusTime_ = engine().time().unscaledTime();
    Refresh();
}

void InputField::OnPointerClick(PointerEventData& event) {
    event.used = true;
    Focus();
}

void InputField::OnTextInput(const char* utf8) {
    if (!focused_) return;
    const std::size_t have = Utf8Length(text_);
    // The limit can be lowered below the current length, and the unsigned subtraction would then
    // wrap; the test gives 0 instead. With a limit of 32 and 30 held, at most 2 characters are
    // added.
    const std::size_t room = have < static_cast<std::size_t>(Limit()) ? Limit() - have : 0;
    const std::string add = Filter(utf8, room);
    if (add.empty()) return;
    text_ += add;
    focusTime_ = engine().time().unscaledTime();  // the caret shows while typing
    Refresh();
    onValueChanged.Invoke(text_);
}

void InputField::OnKey(int key) {
    if (!focused_) return;
    if (key == Keys::Backspace && !text_.empty()) {
        // Steps back over continuation bytes to the lead byte, so one press removes a whole
        // character: for "aé" cut goes from 2 to 1 and both bytes of "é" go.
        std::size_t cut = text_.size() - 1;
        while (cut > 0 && (static_cast<unsigned char>(text_[cut]) & 0xC0) == 0x80)
            --cut;
        text_.erase(cut);
        Refresh();
        onValueChanged.Invoke(text_);
    } else if (key == Keys::Return || key == Keys::KeypadEnter || key == Keys::Escape) {
        // While the event system still has this field selected, the selection is cleared there;
        // otherwise the edit is ended directly.
        if (EventSystem* system = EventSystem::Current(); system && system->selected() == this)
            system->SetSelected(nullptr);
        else
            OnDeselect();
    }
}

void InputField::OnDeselect() {
    if (!focused_) return;
    // Cleared before the event, so a listener that leads back here returns at the guard and
    // onEndEdit fires once per edit.
    focused_ = false;
    Refresh();
    onEndEdit.Invoke(text_);
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    if (focused_) {
        if (EventSystem* system = EventSystem::Current(); system && system->selected() == this)
            system->SetSelected(nullptr);
        else
            OnDeselect();
    }
}

void InputField::Refresh() {
    if (Text* t = textComponent_.Get()) t->text = text_;
    if (Text* p = placeholder_.Get()) p->SetEnabled(text_.empty() && !focused_);
}

void InputField::Update() {
    Text* t = textComponent_.Get();
    if (!t) return;
    Image* caret = caret_.Get();
    // The caret is created on the first focused update and reused afterwards. Its anchor and pivot
    // are both at the left middle, so its x position is a distance from the label's left edge.
    if (!caret && focused_) {
        RectTransform& rt = CreateRect(t->gameObject(), "Caret");
        rt.SetAnchors({0, 0.5f}, {0, 0.5f});
        rt.SetPivot({0, 0.5f});
        caret = &rt.gameObject().AddComponent<Image>();
        caret->raycastTarget = false;
        caret_ = Handle<Image>(caret);
    }
    if (!caret) return;
    // Blinks at a steady rate while selected; shown at once after each key.
    const double since = engine().time().unscaledTime() - focusTime_;
    // On for the first 0.53 of every 1.06 seconds: 0.6 is off, 1.2 wraps to 0.14 and is on.
    // Resetting focusTime_ restarts the on phase.
    const bool on = focused_ && std::fmod(since, 1.06) < 0.53;
    caret->SetEnabled(on);
    if (!on) return;
    caret->color = caretColor;
    RectTransform& crt = caret->rectTransform();
    const float h = t->fontSize * 1.1f;
    crt.SetSizeDelta({std::max(2.0f, t->fontSize * 0.07f), h});
    const glm::vec2 size = text_.empty() ? glm::vec2(0, 0) : t->PreferredSize();
    crt.SetAnchoredPosition({size.x + 2, 0});
}

}  // namespace Platform::UI
