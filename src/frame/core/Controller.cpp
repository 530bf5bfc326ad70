/*
 * Keeps two tables under one mutex: command factories by name, and view entries in
 * first-registration order. Sending a message looks in the commands first and falls back to the
 * views, copying what it needs under the lock and running it after release. Entries for views that
 * are components carry a handle, which is how a destroyed one is recognised.
 */
#include "frame/core/Controller.h"

#include <algorithm>

namespace Frame {

namespace {
// Function-local statics are built on first call, so the controller can be reached even while
// other files' statics are still being initialised.
std::mutex& InstanceLock() {
    static std::mutex lock;
    return lock;
}
std::unique_ptr<Controller>& InstanceSlot() {
    static std::unique_ptr<Controller> instance;
    return instance;
}
}  // namespace

Controller& Controller::Instance() {
    std::lock_guard lock(InstanceLock());
    auto& slot = InstanceSlot();
    if (!slot) slot = std::make_unique<Controller>();
    return *slot;
}

void Controller::Release() {
    std::lock_guard lock(InstanceLock());
    InstanceSlot().reset();
}

bool Controller::ViewEntry::Alive() const {
    // A view that is not a component has no handle to check, so its entry counts as alive for
    // good.
    if (!component) return true;
    Platform::Component* c = component->Get();
    return c != nullptr && !c->IsPendingDestroy();
}

// Callers must already hold m_syncRoot. The pointer returned can go stale once m_viewCmdMap grows.
Controller::ViewEntry* Controller::FindView(IView* view) {
    for (auto& e : m_viewCmdMap)
        if (e.view == view && e.Alive()) return &e;
    return nullptr;
}

void Controller::RegisterCommand(const std::string& name, CommandFactory factory) {
    std::lock_guard lock(m_syncRoot);
    m_commandMap[name] = std::move(factory);
}

void Controller::RegisterViewCommand(IView* view, const std::vector<std::string>& names) {
    if (view == nullptr) return;
    std::lock_guard lock(m_syncRoot);
    ViewEntry* entry = FindView(view);
    if (entry == nullptr) {
        ViewEntry fresh{view, std::nullopt, names};
        if (auto* c = dynamic_cast<Platform::Component*>(view)) fresh.component = c->handle();
        m_viewCmdMap.push_back(std::move(fresh));
        return;
    }
    for (const auto& n : names)
        if (std::find(entry->names.begin(), entry->names.end(), n) == entry->names.end())
            entry->names.push_back(n);
}

void Controller::ExecuteCommand(const IMessage& message) {
    CommandFactory factory;
    std::vector<IView*> views;
    {
        // The mutex is not recursive: a handler that registers or sends from its own callback
        // would deadlock if this lock were still held when it ran.
        std::lock_guard lock(m_syncRoot);
        auto it = m_commandMap.find(message.Name());
        if (it != m_commandMap.end()) {
            factory = it->second;
        } else {
            for (const auto& e : m_viewCmdMap)
                if (e.Alive() &&
                    std::find(e.names.begin(), e.names.end(), message.Name()) != e.names.end())
                    views.push_back(e.view);
        }
    }
    if (factory) {
        if (std::unique_ptr<ICommand> command = factory()) command->Execute(message);
    }
    for (IView* v : views)
        v->OnMessage(message);
}

void Controller::RemoveCommand(const std::string& name) {
    std::lock_guard lock(m_syncRoot);
    m_commandMap.erase(name);
}

void Controller::RemoveViewCommand(IView* view, const std::vector<std::string>& names) {
    std::lock_guard lock(m_syncRoot);
    ViewEntry* entry = FindView(view);
    if (entry == nullptr) return;
    for (const auto& n : names)
        std::erase(entry->names, n);
}

bool Controller::HasCommand(const std::string& name) {
    std::lock_guard lock(m_syncRoot);
    return m_commandMap.count(name) != 0;
}

}  // namespace Frame
