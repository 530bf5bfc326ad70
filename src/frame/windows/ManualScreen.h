#pragma once

#include "platform/core/Component.h"

namespace Frame {

// The manual: leads to the rules and back.
class ManualScreen : public Platform::Component {
public:
    void OnRule();
    void OnBack();
};

// The back button of the help pages.
class BackToHelpScreen : public Platform::Component {
public:
    void OnBack();
};

}  // namespace Frame
