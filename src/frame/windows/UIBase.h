#pragma once

#include "frame/core/Base.h"

namespace Frame {

// The base of the game's windows: runs InitUI once on the window's first start and hooks its
// listeners while it is enabled. The heads-up display and the task screens derive from it.
class UIBase : public View {
public:
    enum class UIType {
        NORMAl = 0,  // a stacked window
        TOP = 1,     // a window on the top layer, not stacked
    };

    bool mIsInit = false;

    virtual void OnAddListener() {}
    virtual void OnRemoveListener() {}
    virtual void SetUIMode() {}
    virtual void InitUI() { SetUIMode(); }
    virtual UIType GetUIType() const { return UIType::NORMAl; }
    virtual bool ShowMask() const { return false; }

    // Destroys the window's object when `destroy` is set, otherwise hides it.
    void CloseM(bool destroy);

protected:
    void Start() override;
    void OnEnable() override { OnAddListener(); }
    void OnDisable() override { OnRemoveListener(); }
};

}  // namespace Frame
