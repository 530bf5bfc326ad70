#pragma once

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace PlatformTest {

// A speech-dispatcher that takes the connection and never says a word, as a stuck one does.
class SilentSpeechServer {
public:
    SilentSpeechServer() {
        // The voice's thread writes to this socket after the test closes it.
        std::signal(SIGPIPE, SIG_IGN);
        path_ = std::filesystem::temp_directory_path() /
                ("silent-speechd-" + std::to_string(::getpid()) + ".sock");
        std::filesystem::remove(path_);
        fd_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", path_.c_str());
        ok_ = fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
              ::listen(fd_, 4) == 0;
    }
    ~SilentSpeechServer() {
        for (int c : clients_)
            ::close(c);
        if (fd_ >= 0) ::close(fd_);
        std::filesystem::remove(path_);
    }
    bool ok() const { return ok_; }
    // The address for SPEECHD_ADDRESS, which the voice's thread reads when it connects: keep it
    // set until AcceptOne() has taken the connection.
    std::string address() const { return "unix_socket:" + path_.string(); }
    // Takes the next connection (the kernel queues it until then), then stays silent. False
    // when none comes within five seconds.
    bool AcceptOne() {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, 5000) != 1) return false;
        const int c = ::accept(fd_, nullptr, nullptr);
        if (c >= 0) clients_.push_back(c);
        return c >= 0;
    }

private:
    std::filesystem::path path_;
    int fd_ = -1;
    bool ok_ = false;
    std::vector<int> clients_;
};

}  // namespace PlatformTest
