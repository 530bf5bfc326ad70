#pragma once

#include <any>
#include <map>
#include <string>
#include <vector>

#include "frame/core/Controller.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace Frame {

// The application's front door: messages to the controller and the named managers, which are
// components on the host object "_MainGameEntry/GameManager" of the entry scene. The manager
// map and the host are process-wide (static), like the managers themselves.
class Facade {
public:
    static constexpr const char* kHostPath = "_MainGameEntry/GameManager";

    virtual ~Facade() = default;

    void RegisterCommand(const std::string& name, Controller::CommandFactory factory);
    void RemoveCommand(const std::string& name);
    bool HasCommand(const std::string& name);
    void RegisterMultiCommand(Controller::CommandFactory factory,
                              const std::vector<std::string>& names);
    void RemoveMultiCommand(const std::vector<std::string>& names);
    // Builds Message(name, body) and hands it to the controller.
    void SendMessageCommand(const std::string& name, std::any body = {});

    // The same as SendMessageCommand on the process's controller, for code below the
    // application (the data managers) that sends messages without holding the facade.
    static void Send(const std::string& name, std::any body = {});

    // Adds the pair unless the name is taken (then nothing happens).
    static void AddManager(const std::string& name, Platform::Component& manager);
    // The manager under `name` when there is one; otherwise adds a new T to the host object,
    // stores it and returns nullptr (the first successful call returns nothing, as the callers
    // expect). Throws std::logic_error when the host object does not exist.
    template <typename T>
    static T* AddManager(const std::string& name) {
        if (Platform::Component* found = Lookup(name)) return dynamic_cast<T*>(found);
        T& added = Host().template AddComponent<T>();
        Store(name, added);
        return nullptr;
    }
    // The manager under `name` as T, or nullptr when absent or gone.
    template <typename T>
    static T* GetManager(const std::string& name) {
        return dynamic_cast<T*>(Lookup(name));
    }
    // Destroys the manager (a component) and forgets the name.
    static void RemoveManager(const std::string& name);
    // The host object, looked up again whenever the cached one is gone.
    static Platform::GameObject& Host();
    // Forgets every manager and the host (the application's shut-down and tests).
    static void ResetStatics();

protected:
    // The base takes the process's controller.
    virtual void InitFramework();
    Controller* m_controller = nullptr;

private:
    static Platform::Component* Lookup(const std::string& name);
    static void Store(const std::string& name, Platform::Component& manager);
};

}  // namespace Frame
