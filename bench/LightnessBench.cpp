// How light the real program is on a desktop: starts it under its own Xvfb and prints the time
// from start to its first picture, its resident memory at rest and the share of a core it uses
// while it sits still. By default it measures the game three times (the table, the first
// start's guide over the table, a dialog open); `--peer 'CMD ...'` measures another program the
// same way for comparison.
//
//     build/bin/lightness_bench
//     build/bin/lightness_bench --idle 20 --settle 6 --size 1280x800
//     build/bin/lightness_bench --only table --peer 'sol'
//
// First picture: the first moment any pixel of the screen is not the black root (Xvfb -br),
// polled every millisecond. Idle CPU: user + system ticks of the process over the idle window.
// Memory: VmRSS after the settle time, with the largest mappings from /proc/PID/smaps.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
    std::string program;
    int width = 1280, height = 800;
    double settle = 6.0;
    double idle = 20.0;
    std::string only;
    std::string peer;
    bool mappings = true;
};

struct Scenario {
    std::string name;
    std::vector<std::string> args;
    std::vector<std::pair<std::string, std::string>> env;
};

struct Result {
    std::optional<double> firstPictureMs;
    long rssKb = 0;
    double idleCpuPercent = 0;
    std::vector<std::pair<std::string, long>> mappings;
};

void Sleep(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// A private X server, so nothing else on the machine draws into the measured screen.
class Xvfb {
public:
    Xvfb(int width, int height) {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
            const std::string fd = std::to_string(fds[1]);
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, 2);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-br",
                   "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        char buffer[32] = {};
        const ssize_t n = read(fds[0], buffer, sizeof buffer - 1);
        close(fds[0]);
        if (n > 0) display_ = ":" + std::string(buffer, std::strcspn(buffer, "\n"));
    }
    ~Xvfb() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

// Whether any pixel of the screen differs from black.
bool ScreenShowsSomething(Display* x, int width, int height) {
    XImage* image = XGetImage(x, DefaultRootWindow(x), 0, 0, width, height, AllPlanes, ZPixmap);
    if (!image) return false;
    bool found = false;
    for (int y = 0; y < height && !found; y += 2)
        for (int xx = 0; xx < width && !found; xx += 2)
            found = (XGetPixel(image, xx, y) & 0xffffff) != 0;
    XDestroyImage(image);
    return found;
}

long CpuTicks(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(in, line);
    // The command name may hold spaces; the fields start after its closing parenthesis.
    const auto close = line.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(line.substr(close + 2));
    std::string field;
    long utime = 0, stime = 0;
    for (int i = 3; fields >> field; ++i) {
        if (i == 14) utime = std::stol(field);
        if (i == 15) {
            stime = std::stol(field);
            break;
        }
    }
    return utime + stime;
}

long RssKb(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    long value = 0;
    while (in >> key) {
        if (key == "VmRSS:") {
            in >> value;
            return value;
        }
        in.ignore(1 << 16, '\n');
    }
    return 0;
}

// Resident kilobytes per mapped file (libraries, fonts) and per kind of anonymous memory.
std::vector<std::pair<std::string, long>> Mappings(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/smaps");
    std::map<std::string, long> sums;
    std::string line, current;
    while (std::getline(in, line)) {
        if (!line.empty() && std::isxdigit(static_cast<unsigned char>(line[0])) &&
            line.find('-') < 17) {
            std::istringstream parts(line);
            std::string range, perms, offset, dev, inode, path;
            parts >> range >> perms >> offset >> dev >> inode;
            std::getline(parts, path);
            path.erase(0, path.find_first_not_of(' '));
            current = path.empty() ? "[anonymous]" : path;
            // The window's shared-memory picture shows as "/SYSV00000000 (deleted)".
            if (current.find("/dev/dri") != std::string::npos ||
                current.find("SYSV") != std::string::npos)
                current = "[shared graphics]";
        } else if (line.rfind("Rss:", 0) == 0) {
            sums[current] += std::stol(line.substr(4));
        }
    }
    std::vector<std::pair<std::string, long>> out(sums.begin(), sums.end());
    std::sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.second > b.second; });
    return out;
}

Result Measure(const Options& o, const std::vector<std::string>& command,
               const std::vector<std::pair<std::string, std::string>>& env) {
    Result r;
    Xvfb server(o.width, o.height);
    if (server.display().empty()) {
        std::fprintf(stderr, "cannot start Xvfb\n");
        std::exit(1);
    }
    Display* x = nullptr;
    // A loaded machine may take seconds to let the first client in.
    for (int i = 0; i < 1000 && !x; ++i) {
        x = XOpenDisplay(server.display().c_str());
        if (!x) Sleep(0.01);
    }
    if (!x) {
        std::fprintf(stderr, "cannot open display %s\n", server.display().c_str());
        std::exit(1);
    }
    const auto started = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("DISPLAY", server.display().c_str(), 1);
        for (const auto& [k, v] : env)
            setenv(k.c_str(), v.c_str(), 1);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        std::vector<char*> argv;
        for (const std::string& a : command)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    while (std::chrono::duration<double>(Clock::now() - started).count() < 30) {
        if (ScreenShowsSomething(x, o.width, o.height)) {
            r.firstPictureMs =
                std::chrono::duration<double, std::milli>(Clock::now() - started).count();
            break;
        }
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            // Figures of a program that is gone would read as a very light one.
            std::fprintf(stderr, "%s exited before its first picture (status %d)\n",
                         command[0].c_str(), WIFEXITED(status) ? WEXITSTATUS(status) : -1);
            std::exit(1);
        }
        Sleep(0.001);
    }
    XCloseDisplay(x);
    Sleep(o.settle);
    if (waitpid(pid, nullptr, WNOHANG) == pid) {
        std::fprintf(stderr, "%s exited before it was measured\n", command[0].c_str());
        std::exit(1);
    }
    r.rssKb = RssKb(pid);
    if (o.mappings) r.mappings = Mappings(pid);
    const long before = CpuTicks(pid);
    const auto idleStart = Clock::now();
    Sleep(o.idle);
    const long after = CpuTicks(pid);
    const double seconds = std::chrono::duration<double>(Clock::now() - idleStart).count();
    r.idleCpuPercent = 100.0 * (after - before) / sysconf(_SC_CLK_TCK) / seconds;
    kill(pid, SIGTERM);
    for (int i = 0; i < 300 && waitpid(pid, nullptr, WNOHANG) != pid; ++i)
        Sleep(0.01);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return r;
}

void Print(const std::string& name, const Result& r, const Options& o) {
    std::printf(
        "%-8s first picture %s ms   resident %.1f MB   idle CPU %.2f %% of a core over %.0f s\n",
        name.c_str(),
        r.firstPictureMs ? std::to_string(static_cast<int>(*r.firstPictureMs)).c_str() : "none",
        r.rssKb / 1024.0, r.idleCpuPercent, o.idle);
    if (!o.mappings) return;
    int shown = 0;
    for (const auto& [path, kb] : r.mappings) {
        if (shown++ == 8 || kb < 512) break;
        std::printf("           %7.1f MB  %s\n", kb / 1024.0, path.c_str());
    }
}

std::vector<std::string> Split(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> out;
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    // Each figure as soon as it is measured, also into a file or a pipe.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    Options o;
    o.program = (std::filesystem::path(argv[0]).parent_path() / "solitaire").string();
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "%s needs a value\n", a.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--program")
            o.program = next();
        else if (a == "--size") {
            if (std::sscanf(next().c_str(), "%dx%d", &o.width, &o.height) != 2) return 2;
        } else if (a == "--settle")
            o.settle = std::stod(next());
        else if (a == "--idle")
            o.idle = std::stod(next());
        else if (a == "--only")
            o.only = next();
        else if (a == "--peer")
            o.peer = next();
        else if (a == "--no-mappings")
            o.mappings = false;
        else {
            std::fprintf(stderr,
                         "usage: lightness_bench [--program PATH] [--size WxH] [--settle S] "
                         "[--idle S] [--only table|guide|dialog] [--peer 'CMD ARGS'] "
                         "[--no-mappings]\n");
            return 2;
        }
    }
    const std::string size = std::to_string(o.width) + "x" + std::to_string(o.height);
    const std::vector<Scenario> scenarios = {
        {"table", {"--quiet-start", "--deal", "1"}, {}},
        {"guide", {"--deal", "1"}, {}},
        {"dialog", {"--gallery-page", "Windows"}, {{"SOLITAIRE_GALLERY_OPEN", "Dialog"}}},
    };
    for (const Scenario& s : scenarios) {
        if (!o.only.empty() && o.only != s.name) continue;
        const auto dir = std::filesystem::temp_directory_path() /
                         ("solitaire-lightness-" + std::to_string(getpid()) + "-" + s.name);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        std::vector<std::string> command = {o.program, "--data-dir", dir.string(), "--size", size};
        command.insert(command.end(), s.args.begin(), s.args.end());
        Print(s.name, Measure(o, command, s.env), o);
        std::filesystem::remove_all(dir);
    }
    if (!o.peer.empty()) Print("peer", Measure(o, Split(o.peer), {}), o);
    return 0;
}
