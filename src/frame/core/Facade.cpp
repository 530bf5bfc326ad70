/*
 * Passes command registration and messages to the controller and keeps a process-wide map from
 * names to component handles. InitFramework has to run before the member command calls, since they
 * go through m_controller, which starts null; the static Send fetches the controller itself.
 * Because the map holds handles, a manager destroyed elsewhere reads as absent and its name can be
 * taken again.
 */
#include "frame/core/Facade.h"

#include <stdexcept>

#include "frame/core/Message.h"
#include "platform/core/Engine.h"

namespace Frame {

namespace {
Platform::Handle<Platform::GameObject>& HostSlot() {
    static Platform::Handle<Platform::GameObject> host;
    return host;
}
std::map<std::string, Platform::Handle<Platform::Component>>& Managers() {
    static std::map<std::string, Platform::Handle<Platform::Component>> managers;
    return managers;
}
}  // namespace

void Facade::InitFramework() {
    if (m_controller == nullptr) m_controller = &Controller::Instance();
}

void Facade::RegisterCommand(const std::string& name, Controller::CommandFactory factory) {
    m_controller->RegisterCommand(name, std::move(factory));
}

void Facade::RemoveCommand(const std::string& name) {
    m_controller->RemoveCommand(name);
}

bool Facade::HasCommand(const std::string& name) {
    return m_controller->HasCommand(name);
}

void Facade::RegisterMultiCommand(Controller::CommandFactory factory,
                                  const std::vector<std::string>& names) {
    // Each name gets its own copy of the factory, so removing one leaves the others registered.
    for (const auto& n : names)
        RegisterCommand(n, factory);
}

void Facade::RemoveMultiCommand(const std::vector<std::string>& names) {
    for (const auto& n : names)
        RemoveCommand(n);
}

void Facade::SendMessageCommand(const std::string& name, std::any body) {
    m_controller->ExecuteCommand(Message(name, std::move(body)));
}

void Facade::Send(const std::string& name, std::any body) {
    Controller::Instance().ExecuteCommand(Message(name, std::move(body)));
}

Platform::GameObject& Facade::Host() {
    auto& slot = HostSlot();
    Platform::GameObject* host = slot.Get();
    // A host waiting to be destroyed can still resolve through its handle, so it is refused here
    // too and the path is searched again.
    if (host == nullptr || host->IsPendingDestroy()) {
        Platform::Engine* engine = Platform::Engine::Instance();
        host = engine ? engine->Find(kHostPath) : nullptr;
        if (host == nullptr)
            throw std::logic_error(std::string("the manager host ") + kHostPath + " is missing");
        slot = host->handle();
    }
    return *host;
}

void Facade::AddManager(const std::string& name, Platform::Component& manager) {
    // A name whose manager is gone looks up as null, so Store overwrites its stale handle.
    if (Lookup(name) != nullptr) return;
    Store(name, manager);
}

void Facade::RemoveManager(const std::string& name) {
    auto& managers = Managers();
    auto it = managers.find(name);
    if (it == managers.end()) return;
    // The component is destroyed only if its handle still resolves; the name is dropped either
    // way.
    if (Platform::Component* c = it->second.Get()) c->engine().Destroy(*c);
    managers.erase(it);
}

void Facade::ResetStatics() {
    // Only the references go; no component is destroyed here.
    Managers().clear();
    HostSlot() = {};
}

Platform::Component* Facade::Lookup(const std::string& name) {
    auto& managers = Managers();
    auto it = managers.find(name);
    if (it == managers.end()) return nullptr;
    return it->second.Get();
}

void Facade::Store(const std::string& name, Platform::Component& manager) {
    Managers()[name] = manager.handle();
}

}  // namespace Frame
