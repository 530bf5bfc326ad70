#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace PlatformTest {

// A tiny HTTP/1.1 server on 127.0.0.1 and an ephemeral port, inside the test process. Each
// connection gets one reply chosen by the request's path:
//   /ok...      200 with the body "hello"
//   /missing    404 with the body "not here"
//   /slow       waits `slowSeconds` (or until the server stops), then 200
// Routes set with SetRoute come first and answer a path (query ignored) with a chosen status
// and body, so a test can serve any reply it needs. It remembers the request targets it saw.
class LoopbackHttpServer {
public:
    explicit LoopbackHttpServer(double slowSeconds = 3.0);
    ~LoopbackHttpServer();

    int port() const { return port_; }
    std::string Url(const std::string& path) const;
    std::vector<std::string> targets() const;
    // Answers requests for `path` with `status` and `body` from now on (replacing an earlier
    // route of that path). Any thread.
    void SetRoute(const std::string& path, int status, const std::string& body);

private:
    void Accept();
    void Serve(int fd);

    double slowSeconds_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    std::condition_variable stopped_;
    std::vector<std::string> targets_;
    struct Route {
        std::string path;
        int status;
        std::string body;
    };
    std::vector<Route> routes_;
    std::vector<std::thread> connections_;
    std::thread acceptor_;
};

// A port on 127.0.0.1 that is bound but not listening, so connecting to it is refused at once;
// it stays reserved for as long as the object lives.
class RefusingPort {
public:
    RefusingPort();
    ~RefusingPort();
    int port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
};

}  // namespace PlatformTest
