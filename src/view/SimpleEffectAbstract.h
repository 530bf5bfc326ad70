#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

// A small effect on its own object: start shows the object (and with it the effect), stop hides
// it. The effects change nothing but their object's pictures.
class SimpleEffectAbstract : public Platform::Component {
public:
    virtual void start() { gameObject().SetActive(true); }
    virtual void stop() { gameObject().SetActive(false); }
};

// An effect that is only shown while it runs: the steady mark of the cards a hint moves along
// with the one it blinks.
class HightlightEffect : public SimpleEffectAbstract {};
