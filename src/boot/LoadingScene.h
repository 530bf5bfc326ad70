#pragma once

#include "platform/core/Component.h"

namespace Frame {

// The stage scene's loading cover: hides the table until the resumed (or new) deal is ready.
// Once LoadingCover::kMaxSeconds have passed it declares the match resume loaded; as soon as the
// resume exists and reports success, the cover destroys its object. What it shares with the
// match resume is in LoadingCover.
class LoadingScene : public Platform::Component {
public:
    double elapsed() const { return eplapsedTime; }

protected:
    void Awake() override;
    void Update() override;

private:
    double eplapsedTime = 0;
};

}  // namespace Frame
