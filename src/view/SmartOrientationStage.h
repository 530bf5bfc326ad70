#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "platform/core/Component.h"
#include "platform/events/Event.h"

class CardItem;
namespace Platform {
class GameObject;
}
namespace Platform::UI {
class Canvas;
class RectTransform;
}  // namespace Platform::UI

// The table's orientation component: switches the table canvas between its portrait and
// landscape matching, shows the objects of the orientation, and one second after each change
// moves every pile root to its anchor for the orientation and hand, rescales the cards and
// restarts the column spacing.
class SmartOrientationStage : public Platform::Component {
public:
    struct SmartTransformHand {
        CardItem* target = nullptr;
        Platform::UI::RectTransform* portraitLeft = nullptr;
        Platform::UI::RectTransform* portraitRight = nullptr;
        Platform::UI::RectTransform* landscapeLeft = nullptr;
        Platform::UI::RectTransform* landscapeRight = nullptr;
    };

    std::vector<SmartTransformHand> stackTransforms;
    std::vector<SmartTransformHand> foundationTransforms;
    std::vector<SmartTransformHand> tableuSmartHandTransforms;
    std::vector<Platform::GameObject*> portraitOnlyObjects;
    std::vector<Platform::GameObject*> landscapeOnlyObjects;
    Platform::UI::Canvas* canvas = nullptr;
    glm::vec2 portraitReference{1080, 1920};
    glm::vec2 landscapeReference{1920, 1080};
    // How long the roots wait before they move (the handler's settle time).
    double settleSeconds = 1.0;

    // Raised when the roots reached their anchors.
    Platform::Event<bool> layoutApplied;

    void ChangeCanvasMatching(bool vert);
    void UpdateObjects(bool isPort);
    // Starts the delayed move of every root to its anchor.
    void OnDeviceOrientationChanged(bool vert);
    void ChangeLayout(bool vert);
    void Refresh();
    // Places every root on its anchor now (the first layout of the stage).
    void ApplyLayoutNow(bool vert);
    glm::vec2 ConvertSizeCard(bool isPortrait) const;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Platform::Routine MoveRoots(bool vert);
    void MatchCanvas(bool vert);
    void PlaceRoots(bool vert, bool leftHand);
    std::uint64_t subscription_ = 0;
    glm::vec2 canvasSize_{0, 0};
    // Whether the piles were placed since the stage started: the settle time is for a device
    // turning while one plays, not for the table's first layout, which the start waits for.
    bool placed_ = false;
};
