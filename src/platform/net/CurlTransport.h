#pragma once

#include <atomic>
#include <cstddef>

#include "platform/net/IHttpTransport.h"

namespace Platform {

// IHttpTransport on libcurl. Only http and https are spoken (also across redirects, of which at
// most three are followed), TLS certificates are verified, and nothing of the request is logged.
// A reply body longer than kMaxReplyBytes fails the request (reading stops there). The library
// is opened on the first request; without it every request fails with a response saying so.
class CurlTransport final : public IHttpTransport {
public:
    static constexpr std::size_t kMaxReplyBytes = 64 * 1024;

    CurlTransport();
    HttpResponse Get(const std::string& url, double timeoutSeconds) override;
    bool CanConnect(const std::string& url, double timeoutSeconds) override;
    void Abort() override { aborted_ = true; }

private:
    std::atomic<bool> aborted_{false};
};

}  // namespace Platform
