#pragma once

#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>

#include "platform/core/Component.h"

namespace Platform::UI {
class Text;
class Image;
}  // namespace Platform::UI

// The floating "+N" over a card that has just scored: shown at the card, it rises and fades,
// then hides itself. Showing it again restarts it. Main thread only.
class AddScoreAni : public Platform::Component {
public:
    static constexpr double kSeconds = 0.9;
    static constexpr float kRise = 90;
    // How far above the card or pile the pop-up starts, in canvas units.
    static constexpr float kAbove = 50;

    Platform::UI::Text* _valueText = nullptr;
    Platform::UI::Image* _icon = nullptr;
    // The dark plate that keeps the value readable over a white card; fades with it.
    Platform::UI::Image* _plate = nullptr;
    // The world position of a card or pile by id; nullopt-like (false) when it is not there.
    std::function<bool(std::int32_t, glm::vec2&)> findPosition;

    // Shows `value_` over `whereID_`; does nothing when that object cannot be found.
    void InitData(std::int32_t value_, std::int32_t whereID_);
    // The start point over `whereID_`; false when the object is not on the table.
    bool CulcPos(std::int32_t whereID_, glm::vec2& out) const;

protected:
    void Update() override;

private:
    double elapsed_ = 0;
    glm::vec2 start_{0, 0};
};
