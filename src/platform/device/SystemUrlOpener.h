#pragma once

#include <string>
#include <vector>

#include "platform/device/IUrlOpener.h"

namespace Platform {

// Opens links through the desktop's opener (xdg-open). The link is passed as a single argument
// of a direct exec, never through a shell, so no character of it can run a command. A link that
// is empty, starts with '-' (it would read as an option) or holds control characters is refused.
class SystemUrlOpener final : public IUrlOpener {
public:
    // `command` is the opener program and its leading arguments; the link is appended.
    explicit SystemUrlOpener(std::vector<std::string> command = {"xdg-open"})
        : command_(std::move(command)) {}
    bool Open(const std::string& url) override;

    // Whether `url` may be handed to an opener at all.
    static bool Acceptable(const std::string& url);

private:
    std::vector<std::string> command_;
};

}  // namespace Platform
