#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace Platform {
class GameObject;
namespace UI {
class Image;
class Text;
}  // namespace UI
}  // namespace Platform

// The daily win boxes: the win-progress bars with their "n/10" texts and, per layout, the four
// box pictures with their glows. A box glows once today's wins reach it and greys out once it
// was taken. Main thread only.
class HudDailyBoxes {
public:
    static constexpr std::array<std::int32_t, 4> kBoxes{3, 5, 7, 10};

    struct Row {
        std::array<Platform::UI::Image*, 4> images{};
        std::array<Platform::GameObject*, 4> glows{};
    };
    struct Widgets {
        // The bars (filled images) and their texts, one of each per layout.
        std::vector<Platform::UI::Image*> bars;
        std::vector<Platform::UI::Text*> counts;
        // The boxes of the portrait and of the landscape layout.
        std::array<Row, 2> rows{};
    };

    void Attach(Widgets widgets) { w_ = std::move(widgets); }
    const Widgets& widgets() const { return w_; }

    // How many of the four box glows `winCount` wins today light.
    static int GlowCount(std::int32_t winCount);
    // Every box in full colour, no glow: the display's first frame.
    void Clear();
    // The bars, the glows and the boxes for `winCount` wins today.
    void Show(std::int32_t winCount);
    // Greys out the boxes the player record says were taken today.
    void UpdateTaken();

private:
    Widgets w_;
};
