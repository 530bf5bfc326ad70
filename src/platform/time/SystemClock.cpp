/*
 * Counts seconds on steady_clock from its own construction, so changes to the system date do not
 * affect readings.
 */
#include "platform/time/SystemClock.h"

namespace Platform {

SystemClock::SystemClock() : origin_(std::chrono::steady_clock::now()) {}

double SystemClock::Now() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - origin_).count();
}

}  // namespace Platform
