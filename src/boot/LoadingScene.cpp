/*
 * Adds up frame time and removes the loading cover once a resume exists and is marked loaded.
 */
#include "boot/LoadingScene.h"

#include "platform/core/Engine.h"

namespace Frame {

std::function<bool()> LoadingScene::resumeExists = [] { return false; };
bool LoadingScene::loadSuccess = false;

void LoadingScene::Update() {
    eplapsedTime += engine().time().deltaTime();
    // Before the limit it asks to be woken for the remainder: at 1.5 s elapsed, in 3.5 s.
    if (eplapsedTime >= kMaxSeconds)
        loadSuccess = true;
    else
        WakeIn(kMaxSeconds - eplapsedTime);
    if (resumeExists && resumeExists() && loadSuccess) engine().Destroy(gameObject());
}

}  // namespace Frame
