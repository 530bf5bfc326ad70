#pragma once

#include "platform/net/HttpRequest.h"

namespace Platform {

// The seam to the network: performs one request and blocks until it is over. Called on the HTTP
// worker thread only, never on the main thread. Tests of game code put a fake here; the real
// one is CurlTransport.
class IHttpTransport {
public:
    virtual ~IHttpTransport() = default;
    // `url` is complete (query included). Must honour request.timeoutSeconds.
    virtual HttpResponse Get(const std::string& url, double timeoutSeconds) = 0;
    // Whether a connection to the host of `url` can be opened within the time limit.
    virtual bool CanConnect(const std::string& url, double timeoutSeconds) = 0;
    // Asks requests in flight to end soon (the client is shutting down). Any thread.
    virtual void Abort() = 0;
};

}  // namespace Platform
