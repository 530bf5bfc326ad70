#pragma once

#include <array>
#include <glm/vec2.hpp>

// Where the piles of the landscape table go on a canvas of a given size: one table of
// foundations, seven columns and the stock with its waste, as wide as the screen allows and
// centred, with the largest cards that a long column and the four stacked foundations leave
// room for under the display's top band. The stock and the waste under it take one card's
// width, the waste's fan running down, so no width goes spare beside the seventh column.
// Positions are pile centres in canvas units measured from the canvas's top-left corner
// (x right, y down); the waste's is its root.
struct LandscapeTableLayout {
    // The card in canvas units at scale 1, and the steps the layout is built from.
    static constexpr float kCardW = 140;
    static constexpr float kCardH = 196;
    static constexpr float kColumnStep = 152.5f;
    // The waste's fan, down: the three cards on top show their corners.
    static constexpr float kFanStep = 46;
    // The display's band across the top, the band its bottom row takes and the air kept from
    // the canvas's edges, in canvas units.
    static constexpr float kTopBand = 124;
    static constexpr float kBottomBand = 108;
    static constexpr float kMargin = 24;
    // The display's rail of action buttons (hint, undo, the wand) at the bottom of the side
    // that holds the stock and the waste: it stands under them, clear of the foundations on
    // the other side.
    static constexpr float kRailWidth = 200;
    static constexpr float kRailHeight = 356;
    static constexpr float kMaxScale = 1.2f;

    float scale = 1;
    glm::vec2 stock{0, 0};
    glm::vec2 waste{0, 0};
    std::array<glm::vec2, 4> foundations{};
    std::array<glm::vec2, 7> columns{};
    // The left and right edges of the block of piles, and the x where the display's bottom
    // row may start without running under the pile block on the left (the foundations on
    // the right hand) or the button rail (on the left hand, under the stock and the waste).
    float left = 0;
    float right = 0;
    float floorLeft = 0;

    // The layout for a canvas of `size` units; `leftHand` puts the stock on the left.
    static LandscapeTableLayout For(glm::vec2 size, bool leftHand);
};
