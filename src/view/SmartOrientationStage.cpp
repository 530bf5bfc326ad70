/*
 * Fits the table to the screen's orientation and the player's hand. An orientation change sets the
 * canvas scaling, switches the objects of one orientation on and the other's off, and starts a
 * routine that moves the pile roots to their anchors after a wait. The card scale and spacing
 * follow the roots, and listeners are told last. A plain resize repeats the routine alone.
 */
#include "view/SmartOrientationStage.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "settings/GameSettings.h"
#include "view/CardItem.h"
#include "view/DeviceOrientationHandler.h"
#include "view/SolitaireStageViewHelperClass.h"

using Platform::UI::RectTransform;

namespace {
// Without a handler the table counts as portrait.
bool HandlerVertical() {
    const DeviceOrientationHandler* handler = DeviceOrientationHandler::instance();
    return handler ? handler->isVertical : true;
}
}  // namespace

void SmartOrientationStage::Start() {
    if (DeviceOrientationHandler* handler = DeviceOrientationHandler::instance()) {
        subscription_ = handler->OnVerticalOrientationChanged.Subscribe(
            [this](bool vert) { ChangeCanvasMatching(vert); });
        // The event reports changes, so the current orientation is applied here by hand.
        ChangeCanvasMatching(handler->isVertical);
    }
    if (canvas) canvasSize_ = canvas->canvasSize();
}

void SmartOrientationStage::OnDestroy() {
    // The destroyed flag is tested before instance() is called, so teardown does not reach for a
    // handler already gone.
    if (!DeviceOrientationHandler::destroyed && subscription_)
        if (DeviceOrientationHandler* handler = DeviceOrientationHandler::instance())
            handler->OnVerticalOrientationChanged.Unsubscribe(subscription_);
}

void SmartOrientationStage::Update() {
    // A window resized within the same orientation moves the anchors too.
    if (!canvas) return;
    const glm::vec2 size = canvas->canvasSize();
    if (size == canvasSize_) return;
    // Stored before the routine starts, so one resize triggers one restart. While a window is
    // being dragged, each new size restarts the wait.
    canvasSize_ = size;
    OnDeviceOrientationChanged(HandlerVertical());
}

void SmartOrientationStage::ChangeCanvasMatching(bool vert) {
    MatchCanvas(vert);
    UpdateObjects(vert);
    OnDeviceOrientationChanged(vert);
}

void SmartOrientationStage::MatchCanvas(bool vert) {
    if (!canvas) return;
    canvas->scaler.referenceResolution = vert ? portraitReference : landscapeReference;
    canvas->scaler.matchWidthOrHeight = vert ? 0.0f : 1.0f;
    canvas->Sync();
    // Read after Sync, so the size kept is the one under the new scaling and Update doesn't take
    // the match for a resize.
    canvasSize_ = canvas->canvasSize();
}

void SmartOrientationStage::UpdateObjects(bool isPort) {
    for (Platform::GameObject* o : portraitOnlyObjects)
        if (o) o->SetActive(isPort);
    for (Platform::GameObject* o : landscapeOnlyObjects)
        if (o) o->SetActive(!isPort);
}

void SmartOrientationStage::OnDeviceOrientationChanged(bool vert) {
    // The name "roots" keeps a single placement pending: after two quick turns only the latest
    // orientation is applied.
    StopRoutine("roots");
    StartRoutine(MoveRoots(vert), "roots");
}

void SmartOrientationStage::ChangeLayout(bool vert) {
    UpdateObjects(vert);
    OnDeviceOrientationChanged(vert);
}

void SmartOrientationStage::Refresh() {
    ChangeLayout(HandlerVertical());
}

Platform::Routine SmartOrientationStage::MoveRoots(bool vert) {
    // Read before the wait, so a hand switched during it takes effect through a new run, such as
    // Refresh starts.
    const bool leftHand = Shell::GameSettings::Instance().isHandSet;
    // The first placement comes once the frame's layout (the safe area's among it) is done; a
    // table still moving into place under the player's first taps misplaced their drops.
    if (placed_)
        co_await Platform::WaitForSeconds{settleSeconds};
    else
        co_await Platform::EndOfFrame{};
    placed_ = true;
    PlaceRoots(vert, leftHand);
    if (auto* view = SolitaireStageViewHelperClass::instance()) {
        view->ScaleCard(vert);
        view->SetDistanceBetweenCard(true);
    }
    layoutApplied.Invoke(vert);
}

// Does in one call what the routine does after its wait, but leaves the card spacing alone, does
// not raise layoutApplied and does not stop a pending routine.
void SmartOrientationStage::ApplyLayoutNow(bool vert) {
    MatchCanvas(vert);
    UpdateObjects(vert);
    PlaceRoots(vert, Shell::GameSettings::Instance().isHandSet);
    if (auto* view = SolitaireStageViewHelperClass::instance()) view->ScaleCard(vert);
}

void SmartOrientationStage::PlaceRoots(bool vert, bool leftHand) {
    for (const auto* list : {&stackTransforms, &foundationTransforms, &tableuSmartHandTransforms}) {
        for (const SmartTransformHand& entry : *list) {
            // Four anchors per entry, picked by two flags: upright with the right hand takes
            // portraitRight. An entry lacking that anchor or its target stays where it is.
            RectTransform* anchor = vert ? (leftHand ? entry.portraitLeft : entry.portraitRight)
                                         : (leftHand ? entry.landscapeLeft : entry.landscapeRight);
            RectTransform* target = entry.target ? entry.target->rect() : nullptr;
            if (anchor && target) target->SetPosition(anchor->position());
        }
    }
}

glm::vec2 SmartOrientationStage::ConvertSizeCard(bool isPortrait) const {
    const auto* view = SolitaireStageViewHelperClass::instance();
    return view ? view->ConvertSizeCard(isPortrait) : glm::vec2(1, 1);
}
