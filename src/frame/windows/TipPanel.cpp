#include "frame/windows/TipPanel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include "platform/text/Translate.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Selectable.h"

namespace Frame {

namespace {
constexpr const char* kHoldCall = "TipHold";
// Reading takes about this long per character, after a second to notice the message at all.
constexpr double kNoticeSeconds = 1.0;
constexpr double kSecondsPerCharacter = 0.06;
// Canvas units: the background's least width and the room it leaves its text beyond the
// template's margins, the room kept to the screen's edges, the step of the search for a clear
// place (fine enough to find a gap a little taller than the toast), and the air kept around a
// control.
constexpr float kMinWidth = 360;
constexpr float kTextRoom = 24;
constexpr float kEdge = 40;
constexpr float kStep = 8;
constexpr float kAirPixels = 6;

std::optional<std::string> TextOf(const std::vector<std::any>& objs) {
    if (objs.empty()) return std::nullopt;
    if (const auto* s = std::any_cast<std::string>(&objs[0])) return *s;
    if (const auto* c = std::any_cast<const char*>(&objs[0])) return std::string(*c);
    return std::string();
}

// A rectangle on the screen, in pixels.
struct Box {
    glm::vec2 min{0, 0};
    glm::vec2 max{0, 0};
    glm::vec2 centre() const { return (min + max) / 2.0f; }
};

std::optional<Box> ScreenBox(const Platform::UI::RectTransform& rt) {
    const Platform::UI::Canvas* canvas = rt.canvas();
    if (canvas == nullptr) return std::nullopt;
    Box box{glm::vec2(std::numeric_limits<float>::max()),
            glm::vec2(std::numeric_limits<float>::lowest())};
    for (const glm::vec2 corner : rt.WorldCorners()) {
        const glm::vec2 p = canvas->CanvasToScreen(corner);
        box.min = glm::min(box.min, p);
        box.max = glm::max(box.max, p);
    }
    return box;
}

float OverlapArea(const Box& a, const Box& b) {
    const glm::vec2 lo = glm::max(a.min, b.min - kAirPixels);
    const glm::vec2 hi = glm::min(a.max, b.max + kAirPixels);
    return hi.x > lo.x && hi.y > lo.y ? (hi.x - lo.x) * (hi.y - lo.y) : 0.0f;
}

bool IsWithin(const Platform::GameObject* hit, const Platform::GameObject& o) {
    for (; hit != nullptr; hit = hit->parent())
        if (hit == &o) return true;
    return false;
}

// Whether a component is a control: a switched-on selectable, or anything else that takes a
// click and is not dragged about (a card takes clicks too, but it is no button).
bool IsControl(const Platform::Component& c) {
    if (!c.enabled()) return false;
    if (const auto* s = dynamic_cast<const Platform::UI::Selectable*>(&c))
        return s->IsInteractable();
    return dynamic_cast<const Platform::UI::IPointerClickHandler*>(&c) != nullptr &&
           dynamic_cast<const Platform::UI::IDragHandler*>(&c) == nullptr;
}

// Every control a finger could press now: active, interactable and not lying under something
// else (a window's veil hides the display's buttons).
void CollectControls(const Platform::GameObject& o, const Platform::GameObject& skip,
                     const Platform::UI::EventSystem* events, std::vector<Box>& out) {
    if (&o == &skip || !o.activeInHierarchy()) return;
    for (const auto& c : o.components()) {
        if (!IsControl(*c)) continue;
        const auto* rt = o.GetComponent<Platform::UI::RectTransform>();
        const std::optional<Box> box = rt ? ScreenBox(*rt) : std::nullopt;
        if (!box || box->max.x - box->min.x < 1 || box->max.y - box->min.y < 1) continue;
        if (events != nullptr && !IsWithin(events->RaycastObject(box->centre()), o)) continue;
        out.push_back(*box);
    }
    for (std::size_t i = 0; i < o.childCount(); ++i)
        CollectControls(o.child(i), skip, events, out);
}
}  // namespace

double TipPanel::ShowSeconds(std::string_view text) {
    std::size_t characters = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++characters;
    return std::clamp(kNoticeSeconds + kSecondsPerCharacter * static_cast<double>(characters),
                      kMinSeconds, kMaxSeconds);
}

void TipPanel::ButtonOpen(const std::vector<std::any>& objs) {
    Platform::UI::Text* text = cotents.Get();
    // A toast's words come in English, from the code or the design tables.
    if (const auto message = TextOf(objs); message && text) text->text = _(*message);
    CancelInvoke(kHoldCall);
    // The fade of the message before must not close the one that replaces it.
    if (fade_ && fade_->isAlive()) fade_->Kill(false);
    fade_.reset();
    auto* group = gameObject().GetComponent<Platform::UI::CanvasGroup>();
    if (group == nullptr) group = &gameObject().AddComponent<Platform::UI::CanvasGroup>();
    group->alpha = 1;
    // Never in the way of a press, even while it shows.
    group->blocksRaycasts = false;
    FitText();
    PlaceClearOfControls();
    UIBasePanel<TipPanel>::ButtonOpen(objs);
    // A still message asks for no frames while it stands: the loop sleeps until the fade.
    Invoke(kHoldCall, ShowSeconds(text ? text->text : std::string()), [this] {
        auto* g = gameObject().GetComponent<Platform::UI::CanvasGroup>();
        if (g == nullptr) {
            ButtonClose();
            return;
        }
        fade_ = Platform::UI::Tweens::Alpha(*g, 0, kFadeSeconds);
        fade_->SetEase(Platform::Ease::Linear).OnComplete([this] {
            if (auto* done = gameObject().GetComponent<Platform::UI::CanvasGroup>())
                done->alpha = 1;
            ButtonClose();
        });
    });
}

void TipPanel::FitText() {
    Platform::UI::Text* text = cotents.Get();
    Platform::UI::RectTransform* back = bg.Get();
    auto* panel = gameObject().GetComponent<Platform::UI::RectTransform>();
    if (text == nullptr || back == nullptr || panel == nullptr) return;
    auto* textRt = text->gameObject().GetComponent<Platform::UI::RectTransform>();
    if (textRt == nullptr) return;
    if (!templateSize_) templateSize_ = back->sizeDelta();
    back->SetSizeDelta(*templateSize_);
    text->wrap = false;
    const glm::vec2 padding = back->size() - textRt->size();
    glm::vec2 need = text->PreferredSize();
    // Nothing measured (no fonts to draw with): the template's own size.
    if (need.x <= 0) return;
    const float room = std::max(kMinWidth, panel->size().x - 2 * kEdge);
    float width = std::max(kMinWidth, need.x + padding.x + kTextRoom);
    if (width > room) {
        width = room;
        text->wrap = true;
        back->SetSizeDelta({width, templateSize_->y});
        need = text->PreferredSize();
    }
    back->SetSizeDelta({width, std::max(templateSize_->y, need.y + padding.y)});
}

void TipPanel::PlaceClearOfControls() {
    Platform::UI::RectTransform* back = bg.Get();
    auto* panel = gameObject().GetComponent<Platform::UI::RectTransform>();
    if (back == nullptr || panel == nullptr) return;
    // Measured at rest: the opening pop only scales it about the middle of the screen.
    panel->localScale = {1, 1};
    std::vector<Box> controls;
    const Platform::UI::EventSystem* events = Platform::UI::EventSystem::Current();
    for (const auto& root : engine().roots())
        CollectControls(*root, gameObject(), events, controls);
    // As near the middle as it goes: the middle, then a step below and above, and so on.
    const float limit = std::max(0.0f, (panel->size().y - back->size().y) / 2 - kEdge);
    std::vector<float> places{0};
    for (float d = kStep; d <= limit; d += kStep) {
        places.push_back(-d);
        places.push_back(d);
    }
    float bestY = 0;
    float bestCover = std::numeric_limits<float>::max();
    for (const float y : places) {
        back->SetAnchoredPosition({0, y});
        const std::optional<Box> box = ScreenBox(*back);
        if (!box) return;
        float cover = 0;
        for (const Box& c : controls)
            cover += OverlapArea(*box, c);
        if (cover < bestCover) {
            bestCover = cover;
            bestY = y;
        }
        if (cover <= 0) break;
    }
    back->SetAnchoredPosition({0, bestY});
}

}  // namespace Frame
