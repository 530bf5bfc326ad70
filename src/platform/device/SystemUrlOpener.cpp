/*
 * Starts the opener program as a child process with the link as its last argument, after
 * Acceptable has vetted the link.
 */
#include "platform/device/SystemUrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "platform/log/Log.h"

extern char** environ;

namespace Platform {

bool SystemUrlOpener::Acceptable(const std::string& url) {
    if (url.empty() || url.front() == '-') return false;
    for (unsigned char c : url)
        if (c < 0x20 || c == 0x7f) return false;
    return true;
}

bool SystemUrlOpener::Open(const std::string& url) {
    if (!Acceptable(url) || command_.empty()) {
        Log::Error("refused to open a malformed link");
        return false;
    }
    std::vector<std::string> args = command_;
    args.push_back(url);
    // These pointers refer into the strings of args, so args must stay unchanged until the spawn
    // returns.
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawnp returns the error number itself, hence strerror(rc) below.
    const int rc = ::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
    if (rc != 0) {
        Log::Error("cannot start {}: {}", command_.front(), std::strerror(rc));
        return false;
    }
    // The opener returns quickly; reap it off the main thread so it leaves no zombie.
    std::thread([pid] {
        int status = 0;
        // A signal can interrupt the wait; retry until the child is reaped.
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    // True means only that the opener started; its exit status is not examined.
    return true;
}

}  // namespace Platform
