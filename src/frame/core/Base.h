#pragma once

#include <string>
#include <vector>

#include "frame/core/IMessage.h"
#include "platform/core/Component.h"

namespace Frame {

// The component base of views and managers.
class Base : public Platform::Component {
public:
    // No effect for an empty list; otherwise registers `view` for the names.
    static void RegisterMessage(IView* view, const std::vector<std::string>& names);
    static void RemoveMessage(IView* view, const std::vector<std::string>& names);
};

// A component that receives messages. Views register in one pattern when they are made:
// RemoveMessage(this, names) then RegisterMessage(this, names).
class View : public Base, public IView {
public:
    void OnMessage(const IMessage&) override {}
};

}  // namespace Frame
