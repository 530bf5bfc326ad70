/*
 * Runs a window's set-up at start, raising mIsInit only once InitUI has returned, and closes
 * windows by destroying or hiding them.
 */
#include "frame/windows/UIBase.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace Frame {

void UIBase::Start() {
    InitUI();
    mIsInit = true;
}

void UIBase::CloseM(bool destroy) {
    if (destroy)
        engine().Destroy(gameObject());
    else
        gameObject().SetActive(false);
}

}  // namespace Frame
