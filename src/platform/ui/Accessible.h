#pragma once

#include <functional>
#include <string>

#include "platform/core/Component.h"

namespace Platform::UI {

// What a screen reader says for the control on this object, where its own label would not do
// ("800" on a price, a switch without its state, a dot without a label): its name, its state
// and what kind of control it is, read as "Sound, on, switch". Each part is asked when the
// control is read, so it follows the control's state; an empty name leaves the control's own
// label, an empty state says none.
class Accessible : public Component {
public:
    std::function<std::string()> name;
    std::function<std::string()> state;
    std::string role = "button";
};

}  // namespace Platform::UI
