#include "boot/LoadingScene.h"

#include "frame/core/LoadingCover.h"
#include "platform/core/Engine.h"

namespace Frame {

void LoadingScene::Awake() {
    // A new cover's time starts at 0, not where the last cover's ended.
    LoadingCover::elapsed = eplapsedTime;
}

void LoadingScene::Update() {
    eplapsedTime += engine().time().deltaTime();
    LoadingCover::elapsed = eplapsedTime;
    if (eplapsedTime >= LoadingCover::kMaxSeconds)
        LoadingCover::loadSuccess = true;
    else
        WakeIn(LoadingCover::kMaxSeconds - eplapsedTime);
    if (LoadingCover::resumeExists && LoadingCover::resumeExists() && LoadingCover::loadSuccess)
        engine().Destroy(gameObject());
}

}  // namespace Frame
