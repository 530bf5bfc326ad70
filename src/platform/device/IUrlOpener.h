#pragma once

#include <string>

namespace Platform {

// The seam to "open this link in the system's browser or store".
class IUrlOpener {
public:
    virtual ~IUrlOpener() = default;
    // Hands `url` to the system; false when it was refused or could not be handed over.
    virtual bool Open(const std::string& url) = 0;
};

}  // namespace Platform
