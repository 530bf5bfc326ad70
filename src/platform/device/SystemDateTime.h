#pragma once

#include "platform/device/IDateTimeSource.h"

namespace Platform {

// The real wall clock in the machine's time zone (localtime_r / mktime).
class SystemDateTime final : public IDateTimeSource {
public:
    std::int64_t NowUnixMillis() const override;
    LocalDateTime ToLocal(std::int64_t unixMillis) const override;
    std::int64_t FromLocal(const LocalDateTime& local) const override;
};

}  // namespace Platform
