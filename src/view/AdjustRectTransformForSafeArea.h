#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/RectLayout.h"

// Keeps a rectangle clear of the screen's unsafe edges (notches, rounded corners) and of the
// banner ad, by ratio class of the screen (larger side ÷ smaller): tablet up to ratioTablet,
// normal below 2, "equal two" at exactly 2, large above. It places the rectangle every frame
// and, once placed, tells the start-up the stage's layout is ready.
//
// The window layer supplies screenSize and safeArea (in pixels) and moves `layout` onto the real
// rect transform; until then the component works on its own layout value (headless: the whole
// screen is safe).
class AdjustRectTransformForSafeArea : public Platform::Component {
public:
    // Scene values.
    bool adjustForBannerAd = false;
    float bannerHeightMobile = 100, bannerHeightLarge2 = 100, bannerHeightTable = 100;
    float ratio = 2.0f;
    float ratioTablet = 1.5f;
    glm::vec2 originOffSetMax{0, 0}, originOffSetMin{0, 0};
    float addWidthScreenNormal = 0, addHeightScreenNormal = 0;
    float addWidthScreenRatioLarge2 = 0, addHeightcreenRatioLarge2 = 0;
    glm::vec2 addOffSetMaxLarge2{0, 0}, addOffSetMinLarge2{0, 0};
    float addWidthScreenEqual2 = 0, addHeightScreenEqual2 = 0;
    glm::vec2 addOffSetMaxEqual2{0, 0}, addOffSetMinEqual2{0, 0};
    float addWidthScreenTablet = 0, addHeightScreenTablet = 0;
    glm::vec2 addOffSetMaxTablet{0, 0}, addOffSetMinTablet{0, 0};
    std::vector<Platform::UiRect> cutouts;

    // From the window layer.
    glm::vec2 screenSize{1080, 1920};
    Platform::UiRect safeArea{{0, 0}, {1080, 1920}};
    Platform::RectLayout layout = Platform::RectLayout::Stretch();

    // Results.
    float widthScreenSafe = 0, heightScreenSafe = 0;
    float widthSafe = 0, heightSafe = 0, bannerHeight = 0;
    glm::vec2 offSetMax{0, 0}, offSetMin{0, 0};
    bool isUpdate = false;

    // Steps 1 and 2: the unsafe extent and the class values.
    void Compute();
    // Step 3: places `layout` and raises the stage's layout-ready flag.
    void Place();

protected:
    void Start() override;
    void Update() override { Place(); }
};
