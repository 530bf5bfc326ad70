#pragma once

#include <any>
#include <string>

namespace Frame {

// A named message travelling through the controller: a name fixed at construction, a body of
// any type (empty for none) and an optional type text.
class IMessage {
public:
    virtual ~IMessage() = default;
    virtual const std::string& Name() const = 0;
    virtual const std::any& Body() const = 0;
    virtual void SetBody(std::any body) = 0;
    // Empty means none.
    virtual const std::string& Type() const = 0;
    virtual void SetType(std::string type) = 0;
};

// Receives the messages it registered for (see Controller::RegisterViewCommand).
class IView {
public:
    virtual ~IView() = default;
    virtual void OnMessage(const IMessage& message) = 0;
};

// A one-shot command: the controller makes a fresh one for every message of its name.
class ICommand {
public:
    virtual ~ICommand() = default;
    virtual void Execute(const IMessage& message) = 0;
};

// The base of the frame's commands; does nothing unless overridden.
class ControllerCommand : public ICommand {
public:
    void Execute(const IMessage&) override {}
};

}  // namespace Frame
