/*
 * Turns screen size, safe area and cutouts into insets for one rectangle. Compute derives the
 * insets and the banner height from the screen's side ratio; Place converts them into layout
 * offsets and raises the shared mMatchingEnd flag. Start runs both, while Update repeats only
 * Place, so a new screenSize or safeArea counts once Compute has run again.
 */
#include "view/AdjustRectTransformForSafeArea.h"

#include <algorithm>

#include "frame/core/StageMatching.h"

void AdjustRectTransformForSafeArea::Start() {
    isUpdate = false;
    Compute();
    Place();
}

void AdjustRectTransformForSafeArea::Compute() {
    const float larger = std::max(screenSize.x, screenSize.y);
    const float smaller = std::min(screenSize.x, screenSize.y);
    // Both extents get the loss along the longer side: a 1920 screen with an 1800 safe area gives
    // 120.
    widthScreenSafe = heightScreenSafe = larger - std::max(safeArea.size.x, safeArea.size.y);
    // A screen side of 0 gives r = 0, which avoids the division and lands in the tablet class.
    const float r = smaller > 0 ? larger / smaller : 0.0f;
    widthSafe = widthScreenSafe;
    heightSafe = heightScreenSafe;
    offSetMax = originOffSetMax;
    offSetMin = originOffSetMin;
    if (r <= ratioTablet) {
        bannerHeight = bannerHeightTable;
        widthSafe += addWidthScreenTablet;
        heightSafe += addHeightScreenTablet;
        offSetMax += addOffSetMaxTablet;
        offSetMin += addOffSetMinTablet;
    } else if (r < 2.0f) {
        bannerHeight = bannerHeightMobile;
        // Only this class scales its additions by r, and it leaves the origin offsets as they are.
        widthSafe += addWidthScreenNormal * r;
        heightSafe += addHeightScreenNormal * r;
    } else if (r == 2.0f) {
        bannerHeight = bannerHeightLarge2;
        widthSafe += addWidthScreenEqual2;
        heightSafe += addHeightScreenEqual2;
        offSetMax += addOffSetMaxEqual2;
        offSetMin += addOffSetMinEqual2;
    } else {
        bannerHeight = bannerHeightLarge2;
        widthSafe += addWidthScreenRatioLarge2;
        heightSafe += addHeightcreenRatioLarge2;
        offSetMax += addOffSetMaxLarge2;
        offSetMin += addOffSetMinLarge2;
    }
    for (const auto& c : cutouts) {
        const float add = std::min(c.size.x, c.size.y);
        widthSafe += add;
        heightSafe += add;
    }
    if (!adjustForBannerAd) bannerHeight = 0;
}

void AdjustRectTransformForSafeArea::Place() {
    // A ratio of 0 places nothing and never releases the loading wait.
    if (ratio <= 0) return;
    // The insets go on the ends of the longer side, left and right in landscape, top and bottom
    // otherwise; the banner always raises the bottom edge.
    if (screenSize.y < screenSize.x) {
        layout.SetOffsetMax({-widthSafe / ratio, offSetMax.y});
        layout.SetOffsetMin({heightSafe / ratio, offSetMin.y + bannerHeight});
    } else {
        layout.SetOffsetMax({offSetMax.x, -widthSafe / ratio});
        layout.SetOffsetMin({offSetMin.x, heightSafe / ratio + bannerHeight});
    }
    Frame::StageMatching::mMatchingEnd = true;
}
