#pragma once

#include <any>
#include <string>

#include "frame/core/IMessage.h"

namespace Frame {

class Message final : public IMessage {
public:
    explicit Message(std::string name, std::any body = {}, std::string type = {})
        : name_(std::move(name)), body_(std::move(body)), type_(std::move(type)) {}

    const std::string& Name() const override { return name_; }
    const std::any& Body() const override { return body_; }
    void SetBody(std::any body) override { body_ = std::move(body); }
    const std::string& Type() const override { return type_; }
    void SetType(std::string type) override { type_ = std::move(type); }

    // "Notification Name: <name>\nBody:<body or null>\nType:<type or null>". Bodies of the
    // kinds the game sends (numbers, flags, texts) are written out; others by their type name.
    std::string ToString() const;

private:
    std::string name_;
    std::any body_;
    std::string type_;
};

}  // namespace Frame
