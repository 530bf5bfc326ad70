#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "frame/core/IMessage.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace Frame {

// Routes named messages either to a command (made afresh for each message) or, when no command
// holds the name, to every registered view that listens to it. Both maps are guarded by one
// lock per controller; commands and views run on the sender's thread, outside the lock.
class Controller {
public:
    using CommandFactory = std::function<std::unique_ptr<ICommand>()>;

    // The process's controller, made on first use.
    static Controller& Instance();
    // Drops the process's controller (the application's shut-down and tests only).
    static void Release();

    // Registers (or replaces) the command made for `name`.
    void RegisterCommand(const std::string& name, CommandFactory factory);
    template <typename T>
    void RegisterCommand(const std::string& name) {
        RegisterCommand(name, [] { return std::unique_ptr<ICommand>(new T()); });
    }
    // Adds `names` to what `view` listens to, in order, skipping names it already holds. A view
    // stays registered for good; one that is a component is skipped once it is destroyed, and
    // a new view that happens to reuse a destroyed view's address starts a fresh entry.
    void RegisterViewCommand(IView* view, const std::vector<std::string>& names);
    // Runs the command of the message's name or delivers it to the listening views, in the
    // order they first registered, each at most once. A name nobody handles is dropped.
    void ExecuteCommand(const IMessage& message);
    void RemoveCommand(const std::string& name);
    // Removes each listed name from the view's list; the view itself stays registered.
    void RemoveViewCommand(IView* view, const std::vector<std::string>& names);
    bool HasCommand(const std::string& name);

private:
    struct ViewEntry {
        IView* view;
        std::optional<Platform::Handle<Platform::Component>> component;
        std::vector<std::string> names;
        bool Alive() const;
    };
    ViewEntry* FindView(IView* view);

    std::mutex m_syncRoot;
    std::map<std::string, CommandFactory> m_commandMap;
    std::vector<ViewEntry> m_viewCmdMap;  // first-registration order
};

}  // namespace Frame
