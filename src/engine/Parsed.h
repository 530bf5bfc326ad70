#pragma once

#include <optional>
#include <string>
#include <utility>

namespace SolitaireEngine {

// The result of reading outside text: a value, or the reason there is none. Nothing half-built
// is ever handed out.
template <typename T>
class Parsed {
public:
    static Parsed Ok(T value) { return Parsed(std::move(value), {}); }
    static Parsed Fail(std::string error) { return Parsed(std::nullopt, std::move(error)); }

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    const T& value() const& { return *value_; }
    T& value() & { return *value_; }
    T&& value() && { return std::move(*value_); }
    const std::string& error() const { return error_; }

private:
    Parsed(std::optional<T> value, std::string error)
        : value_(std::move(value)), error_(std::move(error)) {}

    std::optional<T> value_;
    std::string error_;
};

}  // namespace SolitaireEngine
