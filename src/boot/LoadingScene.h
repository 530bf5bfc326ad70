#pragma once

#include <functional>

#include "platform/core/Component.h"

namespace Frame {

// The stage scene's loading cover: hides the table until the resumed (or new) deal is ready.
// Once 5 s have passed it declares the match resume loaded; as soon as the resume exists and
// reports success, the cover destroys its object.
class LoadingScene : public Platform::Component {
public:
    static constexpr double kMaxSeconds = 5.0;

    // The match resume's state: whether it exists, and its success flag. The match save owns
    // them once it is built; until then there is no resume and the cover waits out its time.
    static std::function<bool()> resumeExists;
    static bool loadSuccess;

    double elapsed() const { return eplapsedTime; }

protected:
    void Update() override;

private:
    double eplapsedTime = 0;
};

}  // namespace Frame
