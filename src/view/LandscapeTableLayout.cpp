#include "view/LandscapeTableLayout.h"

#include <algorithm>

namespace {
// Gaps in card units at scale 1: between the side blocks and the columns, between stacked
// foundations and between the stock and the waste under it.
constexpr float kSideGap = 30;
constexpr float kFoundationGap = 16;
constexpr float kWasteGap = 40;
// The least step of a face-up card that still shows its corner: a column of thirteen of them
// must fit above the bottom band.
constexpr float kReadableStep = 40;
constexpr int kFoundations = 4;
constexpr int kLongColumn = 13;
}  // namespace

LandscapeTableLayout LandscapeTableLayout::For(glm::vec2 size, bool leftHand) {
    LandscapeTableLayout l;
    // Foundations and stock blocks, seven columns, the waste's fan and two gaps.
    const float unitsWide =
        kCardW + (6 * kColumnStep + kCardW) + (kCardW + 2 * kFanStep) + 2 * kSideGap;
    const float byWidth = (size.x - 2 * kMargin) / unitsWide;
    const float byFoundations = (size.y - kTopBand - kMargin / 3) /
                                (kFoundations * kCardH + (kFoundations - 1) * kFoundationGap);
    const float byColumn =
        (size.y - kTopBand - kBottomBand) / ((kLongColumn - 1) * kReadableStep + kCardH);
    const float s = std::max(0.1f, std::min({kMaxScale, byWidth, byFoundations, byColumn}));
    l.scale = s;

    const float cw = kCardW * s, ch = kCardH * s, gap = kSideGap * s;
    const float fan = 2 * kFanStep * s;
    const float width = unitsWide * s;
    l.left = std::max(0.0f, (size.x - width) / 2);
    l.right = l.left + width;
    const float top = kTopBand + ch / 2;

    float x = l.left;
    const float sideX = leftHand ? l.right - cw / 2 : l.left + cw / 2;
    for (int f = 0; f < kFoundations; ++f)
        l.foundations[static_cast<std::size_t>(f)] = {sideX, top + f * (ch + kFoundationGap * s)};
    if (leftHand) {
        l.stock = {x + cw / 2, top};
        l.waste = {x + cw / 2, top + ch + kWasteGap * s};
        x += cw + fan + gap;
        l.floorLeft = kRailWidth + kMargin / 2;
    } else {
        x += cw + gap;
        l.floorLeft = x;
        l.stock = {l.right - cw / 2, top};
        l.waste = {l.right - cw / 2 - fan, top + ch + kWasteGap * s};
    }
    for (int c = 0; c < 7; ++c)
        l.columns[static_cast<std::size_t>(c)] = {x + cw / 2 + c * kColumnStep * s, top};
    return l;
}
