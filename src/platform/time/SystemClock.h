#pragma once

#include <chrono>

#include "platform/time/IClock.h"

namespace Platform {

// The real, monotonic clock the game runs on.
class SystemClock final : public IClock {
public:
    SystemClock();
    double Now() const override;

private:
    std::chrono::steady_clock::time_point origin_;
};

}  // namespace Platform
