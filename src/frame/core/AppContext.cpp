/*
 * Holds one process-wide, non-owning pointer to the installed context; installing null clears it,
 * after which Current throws instead of dereferencing null.
 */
#include "frame/core/AppContext.h"

#include <stdexcept>

namespace Frame {

namespace {
AppContext* current = nullptr;
}

AppContext& AppContext::Current() {
    if (current == nullptr) throw std::logic_error("no application context installed");
    return *current;
}

bool AppContext::Installed() {
    return current != nullptr;
}

void AppContext::Install(AppContext* context) {
    current = context;
}

}  // namespace Frame
