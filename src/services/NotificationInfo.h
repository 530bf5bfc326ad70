#pragma once

#include <cstdint>
#include <string>

#include "platform/device/LocalDateTime.h"

namespace Services {

// One reminder to schedule: device-local fire time, repeated daily when `cycle` is set.
struct NotificationInfo {
    std::string title;
    std::string text;
    Platform::LocalDateTime fireTime;
    std::int32_t seconds = 0;  // kept; nothing reads it
    bool cycle = false;
};

}  // namespace Services
