#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/events/Event.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/IHttpTransport.h"

namespace Platform {

class Engine;

// The state of one request, shared with whoever waits for it (a routine can
// `co_await WaitUntil(...)` on isDone). Read it on the main thread only.
class HttpCall {
public:
    bool isDone() const { return done_; }
    const HttpResponse& response() const { return response_; }

private:
    friend class HttpClient;
    bool done_ = false;
    HttpResponse response_;
};

// HTTP GET and reachability off the main thread. Requests run one after another on a worker
// thread through the transport; each result is handed back on the main thread, in the engine's
// frame pump (frame step 2), and never in the frame that made the request. Callbacks run there,
// on the main thread.
class HttpClient {
public:
    using Callback = std::function<void(const HttpResponse&)>;

    // Uses `transport` (owned) and delivers results in `engine`'s frame pump. The engine must
    // outlive the client. The worker thread starts at once.
    HttpClient(Engine& engine, std::unique_ptr<IHttpTransport> transport);
    // Aborts what is in flight, joins the worker and drops undelivered results (their callbacks
    // are not called).
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Queues a GET of `request.url` with its query parameters percent-encoded and appended.
    // `done` (may be empty) is called on the main thread with the result.
    std::shared_ptr<HttpCall> Get(HttpRequest request, Callback done = nullptr);
    // Queues a reachability test of the host of `url`; `done` gets whether it answered.
    void CheckReachable(std::string url, double timeoutSeconds, std::function<void(bool)> done);

    // `url` with `query` appended as "?k=v&k2=v2", keys and values percent-encoded (RFC 3986
    // unreserved characters stay), so that a value can never add parameters or change the path.
    static std::string BuildUrl(const std::string& url,
                                const std::vector<std::pair<std::string, std::string>>& query);

    std::size_t inFlight() const;

    // Main thread: delivers finished results. The engine's frame pump calls it; exposed for
    // code that runs without frames.
    void Deliver();

private:
    struct Job {
        std::string url;
        double timeout;
        bool reachability;
        std::uint64_t frame;  // the frame that asked
        std::shared_ptr<HttpCall> call;
        Callback done;
        std::function<void(bool)> reachable;
        HttpResponse response;
        bool connected = false;
    };
    void Work();

    Engine& engine_;
    std::unique_ptr<IHttpTransport> transport_;
    Event<>::Id pumpSubscription_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> queued_;
    std::deque<Job> finished_;
    std::size_t pending_ = 0;  // queued, running or finished but not delivered
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace Platform
