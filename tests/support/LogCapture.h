/*
 * Attaches a ring buffer to the log and searches its formatted lines for a fragment, so a test
 * must create it before the call whose messages it checks.
 */
#pragma once

#include <spdlog/sinks/ringbuffer_sink.h>

#include <string>
#include <vector>

#include "platform/log/Log.h"

namespace PlatformTest {

// Collects what the game logs while it is alive.
class LogCapture {
public:
    // Keeps the newest 256 lines; an older one can no longer be found.
    LogCapture() : sink_(std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(256)) {
        sink_->set_pattern("%l: %v");
        Platform::Log::AddSink(sink_);
    }
    ~LogCapture() { Platform::Log::RemoveSink(sink_); }
    std::vector<std::string> lines() const { return sink_->last_formatted(); }
    bool Contains(const std::string& fragment) const {
        for (const auto& l : lines())
            if (l.find(fragment) != std::string::npos) return true;
        return false;
    }

private:
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink_;
};

}  // namespace PlatformTest
