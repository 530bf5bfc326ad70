/*
 * Forwards view registration and removal to the process's controller, and drops a null view or an
 * empty name list before the controller is made or locked.
 */
#include "frame/core/Base.h"

#include "frame/core/Controller.h"

namespace Frame {

void Base::RegisterMessage(IView* view, const std::vector<std::string>& names) {
    if (view == nullptr || names.empty()) return;
    Controller::Instance().RegisterViewCommand(view, names);
}

void Base::RemoveMessage(IView* view, const std::vector<std::string>& names) {
    if (view == nullptr || names.empty()) return;
    Controller::Instance().RemoveViewCommand(view, names);
}

}  // namespace Frame
