#include "view/LandscapeTableLayout.h"

#include <algorithm>

namespace {
// Gaps in card units at scale 1: between the side blocks and the columns, between stacked
// foundations and between the stock and the waste under it.
constexpr float kSideGap = 30;
constexpr float kFoundationGap = 8;
constexpr float kWasteGap = 20;
// The least step of a face-up card that still shows its corner: a column of thirteen of them
// must fit above the bottom band.
constexpr float kReadableStep = 40;
constexpr int kFoundations = 4;
constexpr int kLongColumn = 13;
}  // namespace

LandscapeTableLayout LandscapeTableLayout::For(glm::vec2 size, bool leftHand) {
    LandscapeTableLayout l;
    // The foundations, seven columns, the stock over the waste, and two gaps.
    const float unitsWide = kCardW + (6 * kColumnStep + kCardW) + kCardW + 2 * kSideGap;
    const float byWidth = (size.x - 2 * kMargin) / unitsWide;
    const float byFoundations = (size.y - kTopBand - kMargin / 3) /
                                (kFoundations * kCardH + (kFoundations - 1) * kFoundationGap);
    const float byColumn =
        (size.y - kTopBand - kBottomBand) / ((kLongColumn - 1) * kReadableStep + kCardH);
    // The stock, the waste and its fan over the button rail.
    const float bySide =
        (size.y - kTopBand - kRailHeight) / (2 * kCardH + kWasteGap + 2 * kFanStep);
    const float s = std::max(0.1f, std::min({kMaxScale, byWidth, byFoundations, byColumn, bySide}));
    l.scale = s;

    const float cw = kCardW * s, ch = kCardH * s, gap = kSideGap * s;
    const float width = unitsWide * s;
    l.left = std::max(0.0f, (size.x - width) / 2);
    l.right = l.left + width;
    const float top = kTopBand + ch / 2;

    float x = l.left;
    const float sideX = leftHand ? l.right - cw / 2 : l.left + cw / 2;
    for (int f = 0; f < kFoundations; ++f)
        l.foundations[static_cast<std::size_t>(f)] = {sideX, top + f * (ch + kFoundationGap * s)};
    const float stockX = leftHand ? l.left + cw / 2 : l.right - cw / 2;
    l.stock = {stockX, top};
    l.waste = {stockX, top + ch + kWasteGap * s};
    x += cw + gap;
    l.floorLeft = leftHand ? kRailWidth + kMargin / 2 : x;
    for (int c = 0; c < 7; ++c)
        l.columns[static_cast<std::size_t>(c)] = {x + cw / 2 + c * kColumnStep * s, top};
    return l;
}
