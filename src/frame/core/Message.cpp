/*
 * Builds the readable text of a message, turning the body into words by trying its known types one
 * after another.
 */
#include "frame/core/Message.h"

#include <cstdint>

namespace Frame {

namespace {
std::string BodyText(const std::any& body) {
    if (!body.has_value()) return "null";
    // The pointer form of any_cast gives null unless the stored type matches exactly, so an
    // unsigned 5 falls through to the type name, while a float 1.5 prints as 1.500000.
    if (auto* v = std::any_cast<int>(&body)) return std::to_string(*v);
    if (auto* v = std::any_cast<std::int64_t>(&body)) return std::to_string(*v);
    if (auto* v = std::any_cast<bool>(&body)) return *v ? "True" : "False";
    if (auto* v = std::any_cast<float>(&body)) return std::to_string(*v);
    if (auto* v = std::any_cast<double>(&body)) return std::to_string(*v);
    if (auto* v = std::any_cast<std::string>(&body)) return *v;
    if (auto* v = std::any_cast<const char*>(&body)) return *v ? *v : "null";
    return body.type().name();
}
}  // namespace

std::string Message::ToString() const {
    return "Notification Name: " + name_ + "\nBody:" + BodyText(body_) +
           "\nType:" + (type_.empty() ? std::string("null") : type_);
}

}  // namespace Frame
