#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Platform {

// One GET: the address, query parameters appended in the given order, and a time limit for the
// whole exchange.
struct HttpRequest {
    std::string url;
    std::vector<std::pair<std::string, std::string>> query;
    double timeoutSeconds = 5.0;
};

// What came back. `ok` means a reply arrived with a 2xx status. A refused connection, a timeout
// or another transport failure has status 0 and says why in `error`; an HTTP error keeps its
// status and body and names the status in `error`.
struct HttpResponse {
    bool ok = false;
    long status = 0;
    std::string body;
    std::string error;
    bool timedOut = false;
    double elapsedSeconds = 0.0;
};

}  // namespace Platform
