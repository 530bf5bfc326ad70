#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "platform/net/IHttpTransport.h"

namespace PlatformTest {

// A transport that answers every GET with a set reply at once and remembers the URLs asked.
class FakeHttpTransport final : public Platform::IHttpTransport {
public:
    explicit FakeHttpTransport(Platform::HttpResponse reply = {}) : reply_(std::move(reply)) {}
    void SetReply(Platform::HttpResponse reply) {
        std::lock_guard lock(mutex_);
        reply_ = std::move(reply);
    }
    std::vector<std::string> urls() const {
        std::lock_guard lock(mutex_);
        return urls_;
    }
    Platform::HttpResponse Get(const std::string& url, double) override {
        std::lock_guard lock(mutex_);
        urls_.push_back(url);
        return reply_;
    }
    bool CanConnect(const std::string&, double) override { return reply_.ok; }
    void Abort() override {}

private:
    mutable std::mutex mutex_;
    Platform::HttpResponse reply_;
    std::vector<std::string> urls_;
};

}  // namespace PlatformTest
