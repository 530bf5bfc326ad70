/*
 * Answers HTTP requests inside the test process: one thread accepts, and a thread per connection
 * reads a request, picks a reply and closes the socket. Routes and seen targets are shared with
 * the test's thread under one mutex. Shutdown goes by a flag that the accept loop polls, plus a
 * condition variable that wakes a delayed reply.
 */
#include "LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <stdexcept>

namespace PlatformTest {

namespace {
int BindLoopback(int& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) throw std::runtime_error("socket");
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port; getsockname then tells which one.
    addr.sin_port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0)
        throw std::runtime_error("bind");
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    port = ntohs(addr.sin_port);
    return fd;
}

void SendAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        // send may take only part of the text, so the loop goes on from `done`. With MSG_NOSIGNAL
        // a client that hung up gives an error return, not a SIGPIPE that would end the test
        // process.
        const ssize_t n = ::send(fd, text.data() + done, text.size() - done, MSG_NOSIGNAL);
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

std::string Reply(int status, const char* reason, const std::string& body) {
    return "HTTP/1.1 " + std::to_string(status) + " " + reason +
           "\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}
}  // namespace

LoopbackHttpServer::LoopbackHttpServer(double slowSeconds) : slowSeconds_(slowSeconds) {
    listener_ = BindLoopback(port_);
    if (::listen(listener_, 16) != 0) throw std::runtime_error("listen");
    acceptor_ = std::thread([this] { Accept(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    stopping_ = true;
    stopped_.notify_all();
    // Joined before the connections: from here on no thread adds to connections_, so the loop
    // below walks it without the lock.
    acceptor_.join();
    ::close(listener_);
    for (auto& t : connections_)
        t.join();
}

std::string LoopbackHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<std::string> LoopbackHttpServer::targets() const {
    std::lock_guard lock(mutex_);
    return targets_;
}

void LoopbackHttpServer::SetRoute(const std::string& path, int status, const std::string& body) {
    std::lock_guard lock(mutex_);
    for (auto& r : routes_)
        if (r.path == path) {
            r.status = status;
            r.body = body;
            return;
        }
    routes_.push_back({path, status, body});
}

void LoopbackHttpServer::Accept() {
    while (!stopping_) {
        pollfd p{listener_, POLLIN, 0};
        // Waits at most 20 ms, so stopping_ is noticed soon even when no client comes.
        if (::poll(&p, 1, 20) <= 0) continue;
        const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        std::lock_guard lock(mutex_);
        connections_.emplace_back([this, fd] { Serve(fd); });
    }
}

void LoopbackHttpServer::Serve(int fd) {
    std::string request;
    char buffer[2048];
    // Stops at the blank line that ends the headers, or once 64 KB have come in; a request body is
    // not waited for.
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        request.append(buffer, static_cast<std::size_t>(n));
    }
    // "GET <target> HTTP/1.1"
    const std::size_t a = request.find(' ');
    const std::size_t b = request.find(' ', a + 1);
    const std::string target =
        a != std::string::npos && b != std::string::npos ? request.substr(a + 1, b - a - 1) : "";
    // "/a?x=1" gives the path "/a"; without a '?' find returns npos and the whole target is kept.
    const std::string path = target.substr(0, target.find('?'));
    // Holds a copy, so the reply goes out without the lock while SetRoute may change the list.
    std::optional<Route> route;
    {
        std::lock_guard lock(mutex_);
        targets_.push_back(target);
        for (const auto& r : routes_)
            if (r.path == path) route = r;
    }
    if (route) {
        SendAll(fd, Reply(route->status, route->status < 400 ? "OK" : "Error", route->body));
    } else if (target.rfind("/ok", 0) == 0) {
        SendAll(fd, Reply(200, "OK", "hello"));
    } else if (target == "/slow") {
        std::unique_lock lock(mutex_);
        stopped_.wait_for(lock, std::chrono::duration<double>(slowSeconds_),
                          [this] { return stopping_.load(); });
        lock.unlock();
        SendAll(fd, Reply(200, "OK", "late"));
    } else {
        SendAll(fd, Reply(404, "Not Found", "not here"));
    }
    ::close(fd);
}

RefusingPort::RefusingPort() {
    // No listen() follows here, unlike in the server, so the port has no queue to take a
    // connection.
    fd_ = BindLoopback(port_);
}

RefusingPort::~RefusingPort() {
    ::close(fd_);
}

}  // namespace PlatformTest
