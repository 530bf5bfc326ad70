/*
 * Runs a short score pop-up that lives by its object's active flag. InitData finds the start
 * point, resets the clock and shows the object; Update then derives position and alpha from the
 * elapsed time alone and hides the object at the end.
 */
#include "view/AddScoreAni.h"

#include <algorithm>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {
constexpr float kPlateAlpha = 0.7f;
}

bool AddScoreAni::CulcPos(std::int32_t whereID_, glm::vec2& out) const {
    if (!findPosition || !findPosition(whereID_, out)) return false;
    out.y += kAbove;  // y grows upwards in canvas space
    return true;
}

void AddScoreAni::InitData(std::int32_t value_, std::int32_t whereID_) {
    glm::vec2 at;
    // A failed lookup leaves a pop-up that is already running untouched.
    if (!CulcPos(whereID_, at)) return;
    gameObject().SetActive(false);
    // A negative number brings its own minus sign; zero shows as "+0".
    if (_valueText) _valueText->text = (value_ >= 0 ? "+" : "") + std::to_string(value_);
    start_ = at;
    elapsed_ = 0;
    if (auto* rt = gameObject().GetComponent<Platform::UI::RectTransform>()) rt->SetPosition(at);
    gameObject().SetActive(true);
}

void AddScoreAni::Update() {
    KeepAnimating();
    elapsed_ += engine().time().deltaTime();
    const float t = static_cast<float>(std::min(1.0, elapsed_ / kSeconds));
    if (auto* rt = gameObject().GetComponent<Platform::UI::RectTransform>())
        rt->SetPosition(start_ + glm::vec2(0, kRise * t));
    // Full strength for the first half, then a fade.
    const float alpha = t < 0.5f ? 1.0f : 1.0f - (t - 0.5f) * 2.0f;
    if (_valueText) _valueText->color.a = alpha;
    if (_icon) _icon->color.a = alpha;
    // The plate keeps its own ceiling: at 0.675 s t is 0.75, so text and icon are at 0.5 and the
    // plate at 0.35.
    if (_plate) _plate->color.a = alpha * kPlateAlpha;
    if (t >= 1.0f) gameObject().SetActive(false);
}
