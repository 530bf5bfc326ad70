// How light the real program is on a desktop: starts it under its own Xvfb and prints the time
// from start to its first picture and to a table that takes input, its resident memory at rest
// and what it costs while it sits still: the share of a core and the wakeups a second. It
// measures the game on a fresh table, a resumed match, after a move (with the idle hint due) on
// the bare table and under the main menu, the settings and the wheel, the first start's guide
// and a dialog; `--peer 'CMD ...'` measures another program the same way in the same run.
// Busy states too, driven through the X server's test extension as a player's hand would:
// a card dragged round in circles (`drag`), the seconds after a new deal asked for by Ctrl+N
// (`deal`) and the card dance after a won deal (`dance`): the share of a core over the busy
// window and the game's own frame-time percentiles of that state (--frame-stats).
//
//     build/bin/lightness_bench
//     build/bin/lightness_bench --idle 20 --settle 6 --size 1280x800 --display 173
//     build/bin/lightness_bench --only moved --peer 'aisleriot'
//     build/bin/lightness_bench --only drag --busy 10 --peer /usr/games/sol
//
// First picture: the first moment any pixel of the screen is not the black root (Xvfb -br),
// polled every millisecond. Takes input: the moment the first step of a script (a dump of the
// table) is done: the script player acts as soon as a press would reach the table. CPU at
// rest: the nanoseconds the process's threads ran over the idle window (schedstat), wakeups
// their context switches. Memory: VmRSS after the settle time, with the largest mappings from
// /proc/PID/smaps. The dragged card is found on the screen: the lowest spot of plain card white,
// which is the face of the card at the bottom of a column (in both programs).
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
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
    int display = -1;  // -1: the first free one
    double settle = 6.0;
    double idle = 20.0;
    double busy = 10.0;
    std::string only;
    std::string peer;
    bool mappings = true;
};

// What the bench does while it measures: nothing (rest), or keeps the program busy.
enum class Busy {
    Resting,
    // A card held and moved round in circles.
    Drag,
    // Ctrl+N, a new deal: the seconds its animation takes.
    NewDeal,
    // Nothing either, but the script won the deal: the card dance runs.
    Dance,
};

struct Scenario {
    std::string name;
    std::vector<std::string> args;
    std::vector<std::pair<std::string, std::string>> env;
    // Steps played by --script (the first a dump, the probe of a table that takes input);
    // empty: no script.
    std::string script;
    // Run to its end on the same data folder first (a match to resume).
    std::string prepare;
    // Longer than the default for a rest that only begins later (the idle hint 10 s on).
    double settle = 0;
    Busy busy = Busy::Resting;
};

// The state --frame-stats names the busy frames by.
std::string FrameState(Busy busy) {
    switch (busy) {
        case Busy::Drag:
            return "drag";
        case Busy::NewDeal:
            return "deal";
        case Busy::Dance:
            return "dance";
        case Busy::Resting:
            break;
    }
    return "rest";
}

struct Result {
    std::optional<double> firstPictureMs;
    std::optional<double> inputMs;
    long rssKb = 0;
    double idleCpuPercent = 0;
    double wakeupsPerSecond = 0;
    // The seconds the share of a core was measured over.
    double window = 0;
    std::vector<std::pair<std::string, long>> mappings;
    // The program's own line of --frame-stats for the busy state; empty when it printed none.
    std::string frameStats;
};

// The X server and the program running now, ended with the bench when it is interrupted:
// a server left behind would hold its display number (and its memory) for nothing.
volatile pid_t gServer = -1;
volatile pid_t gProgram = -1;

void EndChildren(int signal) {
    if (gProgram > 0) kill(gProgram, SIGKILL);
    if (gServer > 0) kill(gServer, SIGTERM);
    _exit(128 + signal);
}

// Stops the bench on a failure, taking its server and program along.
[[noreturn]] void Abandon() {
    if (gProgram > 0) kill(gProgram, SIGKILL);
    if (gServer > 0) kill(gServer, SIGTERM);
    std::exit(1);
}

void Sleep(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// A private X server, so nothing else on the machine draws into the measured screen. Its
// display number is the one asked for, or the first free one from a number of this process's
// own (other people's servers on the machine sit on the low numbers and come and go): a number
// whose socket or lock file exists is skipped, and a server that still loses the race for its
// number (it exits at once) is started again on the next one. A display asked for is never
// changed: the bench stops when it cannot be had.
class Xvfb {
public:
    Xvfb(int width, int height, int requested) {
        // Each server of the run on a number after the last one's: the files of a server just
        // ended may still be there.
        static int next = 100 + static_cast<int>(getpid() % 800);
        const int first = requested >= 0 ? requested : next;
        const int tries = requested >= 0 ? 1 : 200;
        for (int i = 0; i < tries && display_.empty(); ++i) {
            const int number = first + i;
            if (requested < 0 && Taken(number)) continue;
            Start(width, height, number);
            if (requested < 0) next = number + 1;
        }
    }
    ~Xvfb() { Stop(); }
    const std::string& display() const { return display_; }
    // The server is still running.
    bool Alive() const { return pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0; }

private:
    static bool Taken(int number) {
        const std::string n = std::to_string(number);
        return std::filesystem::exists("/tmp/.X11-unix/X" + n) ||
               std::filesystem::exists("/tmp/.X" + n + "-lock");
    }
    void Start(int width, int height, int number) {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
            const std::string fd = std::to_string(fds[1]);
            const std::string display = ":" + std::to_string(number);
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, 2);
            execlp("Xvfb", "Xvfb", display.c_str(), "-displayfd", fd.c_str(), "-screen", "0",
                   screen.c_str(), "-br", "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        gServer = pid_;
        // The server writes its number once it takes clients; a server that lost its number
        // exits and the pipe ends empty.
        char buffer[32] = {};
        const ssize_t n = read(fds[0], buffer, sizeof buffer - 1);
        close(fds[0]);
        if (n > 0 && std::atoi(buffer) == number) {
            display_ = ":" + std::to_string(number);
            return;
        }
        Stop();
    }
    void Stop() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        pid_ = -1;
        gServer = -1;
    }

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

// A light, grey-free pixel: a card's face (the table, card backs and the dark HUD are not).
bool CardWhite(unsigned long pixel) {
    const int r = (pixel >> 16) & 0xff, g = (pixel >> 8) & 0xff, b = pixel & 0xff;
    return std::min({r, g, b}) >= 238 && std::max({r, g, b}) - std::min({r, g, b}) <= 12;
}

// The middle of the lowest square of card white on the screen that is no wider stretch of
// white than a card (a status bar or a light toolbar is): the face of a card at the bottom of
// a column, which a player can pick up.
std::optional<std::pair<int, int>> FindCardFace(Display* x, int width, int height) {
    XImage* image = XGetImage(x, DefaultRootWindow(x), 0, 0, width, height, AllPlanes, ZPixmap);
    if (!image) return std::nullopt;
    constexpr int kSide = 32;
    auto light = [&](int px, int py) { return CardWhite(XGetPixel(image, px, py)); };
    std::optional<std::pair<int, int>> found;
    for (int y = height - kSide; y >= 0 && !found; y -= 4) {
        for (int bx = 0; bx + kSide <= width && !found; bx += 4) {
            bool all = true;
            for (int dy = 0; dy < kSide && all; dy += 2)
                for (int dx = 0; dx < kSide && all; dx += 2)
                    all = light(bx + dx, y + dy);
            if (!all) continue;
            const int row = y + kSide / 2;
            int left = bx, right = bx + kSide;
            while (left > 0 && light(left - 1, row))
                --left;
            while (right < width && light(right, row))
                ++right;
            if (right - left <= width / 4) found = std::make_pair(bx + kSide / 2, row);
        }
    }
    XDestroyImage(image);
    return found;
}

// Holds the card at `at` and moves it round a circle at 60 steps a second for `seconds`, then
// lets it go where it was picked up.
void DragInCircles(Display* x, std::pair<int, int> at, double seconds) {
    const auto [cx, cy] = at;
    XTestFakeMotionEvent(x, -1, cx, cy, CurrentTime);
    XTestFakeButtonEvent(x, 1, True, CurrentTime);
    XFlush(x);
    const auto start = Clock::now();
    constexpr double kRadius = 120, kTurnSeconds = 2;
    for (double t = 0; t < seconds;
         t = std::chrono::duration<double>(Clock::now() - start).count()) {
        const double angle = 2 * 3.14159265358979 * t / kTurnSeconds;
        // Starts at the card itself and stays on the screen's upper part, where the columns are.
        const int px = cx + static_cast<int>(kRadius * std::sin(angle));
        const int py = std::max(0, cy - static_cast<int>(kRadius * (1 - std::cos(angle))));
        XTestFakeMotionEvent(x, -1, px, py, CurrentTime);
        XFlush(x);
        Sleep(1.0 / 60);
    }
    XTestFakeMotionEvent(x, -1, cx, cy, CurrentTime);
    XTestFakeButtonEvent(x, 1, False, CurrentTime);
    XFlush(x);
}

void PressCtrlN(Display* x) {
    const KeyCode ctrl = XKeysymToKeycode(x, XK_Control_L), n = XKeysymToKeycode(x, XK_n);
    XTestFakeKeyEvent(x, ctrl, True, CurrentTime);
    XTestFakeKeyEvent(x, n, True, CurrentTime);
    XTestFakeKeyEvent(x, n, False, CurrentTime);
    XTestFakeKeyEvent(x, ctrl, False, CurrentTime);
    XFlush(x);
}

// Nanoseconds on a CPU and context switches of every thread of the process.
struct Usage {
    double cpuNs = 0;
    long switches = 0;
};
Usage UsageOf(pid_t pid) {
    Usage u;
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    std::error_code ec;
    for (const auto& task : std::filesystem::directory_iterator(tasks, ec)) {
        std::ifstream sched(task.path() / "schedstat");
        double ns = 0;
        if (sched >> ns) u.cpuNs += ns;
        std::ifstream status(task.path() / "status");
        std::string key;
        long value = 0;
        while (status >> key) {
            if (key == "voluntary_ctxt_switches:" || key == "nonvoluntary_ctxt_switches:") {
                status >> value;
                u.switches += value;
            } else {
                status.ignore(1 << 16, '\n');
            }
        }
    }
    return u;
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

// Starts `command` on `display` with `env`, its output thrown away (its standard output into
// `out` when one is named).
pid_t Spawn(const std::vector<std::string>& command, const std::string& display,
            const std::vector<std::pair<std::string, std::string>>& env = {},
            const std::string& out = {}) {
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("DISPLAY", display.c_str(), 1);
        for (const auto& [k, v] : env)
            setenv(k.c_str(), v.c_str(), 1);
        const int null = open("/dev/null", O_WRONLY);
        const int kept = out.empty() ? null : open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(kept < 0 ? null : kept, 1);
        dup2(null, 2);
        std::vector<char*> argv;
        for (const std::string& a : command)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

// Runs `command` on `display` to its end (a preparing run); false when it failed.
bool RunToEnd(const std::vector<std::string>& command, const std::string& display) {
    const pid_t pid = Spawn(command, display);
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// `probe`: a file the program writes once it takes input (empty: no such probe). `prepare`:
// a command run to its end on the same display first.
// `busy`: what is done over the measured window instead of resting; `stats`: a file the
// program's standard output goes to, read for the line of `state` once it has ended.
Result Measure(const Options& o, const std::vector<std::string>& command,
               const std::vector<std::pair<std::string, std::string>>& env, double settle,
               const std::string& probe = {}, const std::vector<std::string>& prepare = {},
               Busy busy = Busy::Resting, const std::string& stats = {},
               const std::string& state = {}) {
    Result r;
    // A server that goes away before it lets us in (another one took its number after all) is
    // replaced by one on the next free number, unless the number was asked for.
    std::unique_ptr<Xvfb> server;
    Display* x = nullptr;
    for (int attempt = 0; attempt < 3 && !x; ++attempt) {
        server.reset();
        server = std::make_unique<Xvfb>(o.width, o.height, o.display);
        if (server->display().empty()) {
            if (o.display >= 0)
                std::fprintf(stderr, "cannot start Xvfb on :%d (in use?)\n", o.display);
            else
                std::fprintf(stderr, "cannot start Xvfb on any free display\n");
            Abandon();
        }
        // A loaded machine may take seconds to let the first client in.
        for (int i = 0; i < 1000 && !x && server->Alive(); ++i) {
            x = XOpenDisplay(server->display().c_str());
            if (!x) Sleep(0.01);
        }
        if (o.display >= 0) break;
    }
    if (!x) {
        std::fprintf(stderr, "cannot open display %s\n", server->display().c_str());
        Abandon();
    }
    if (!prepare.empty() && !RunToEnd(prepare, server->display())) {
        std::fprintf(stderr, "the preparing run of %s failed\n", prepare[0].c_str());
        Abandon();
    }
    const auto started = Clock::now();
    const pid_t pid = Spawn(command, server->display(), env, stats);
    gProgram = pid;
    auto since = [&started] {
        return std::chrono::duration<double, std::milli>(Clock::now() - started).count();
    };
    // A won deal's script plays every move of its solution first.
    const double startLimit = busy == Busy::Dance ? 150 : 30;
    while (std::chrono::duration<double>(Clock::now() - started).count() < startLimit) {
        if (!r.firstPictureMs && ScreenShowsSomething(x, o.width, o.height))
            r.firstPictureMs = since();
        if (!r.inputMs && !probe.empty() && std::filesystem::exists(probe)) r.inputMs = since();
        if (r.firstPictureMs && (probe.empty() || r.inputMs)) break;
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            // Figures of a program that is gone would read as a very light one.
            std::fprintf(stderr, "%s exited before its first picture (status %d)\n",
                         command[0].c_str(), WIFEXITED(status) ? WEXITSTATUS(status) : -1);
            Abandon();
        }
        Sleep(0.001);
    }
    Sleep(settle);
    if (waitpid(pid, nullptr, WNOHANG) == pid) {
        std::fprintf(stderr, "%s exited before it was measured\n", command[0].c_str());
        Abandon();
    }
    r.rssKb = RssKb(pid);
    if (o.mappings) r.mappings = Mappings(pid);
    std::optional<std::pair<int, int>> card;
    if (busy == Busy::Drag && !(card = FindCardFace(x, o.width, o.height))) {
        std::fprintf(stderr, "no card to drag on the screen of %s\n", command[0].c_str());
        Abandon();
    }
    const Usage before = UsageOf(pid);
    const auto idleStart = Clock::now();
    switch (busy) {
        case Busy::Resting:
            Sleep(o.idle);
            break;
        case Busy::Drag:
            DragInCircles(x, *card, o.busy);
            break;
        case Busy::NewDeal:
            PressCtrlN(x);
            // The deal's flight and turns are over well within this.
            Sleep(4);
            break;
        case Busy::Dance:
            Sleep(o.busy);
            break;
    }
    const Usage after = UsageOf(pid);
    XCloseDisplay(x);
    const double seconds = std::chrono::duration<double>(Clock::now() - idleStart).count();
    // A thread that ended in between takes its counts along: the sum can only fall by that.
    r.idleCpuPercent = 100.0 * std::max(0.0, after.cpuNs - before.cpuNs) * 1e-9 / seconds;
    r.wakeupsPerSecond = std::max(0L, after.switches - before.switches) / seconds;
    r.window = seconds;
    kill(pid, SIGTERM);
    for (int i = 0; i < 300 && waitpid(pid, nullptr, WNOHANG) != pid; ++i)
        Sleep(0.01);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    gProgram = -1;
    if (!stats.empty()) {
        // The table --frame-stats prints at the end: "state frames drawn p50 p95 max".
        std::ifstream in(stats);
        for (std::string line; std::getline(in, line);) {
            std::istringstream words(line);
            std::string first;
            if (words >> first && first == state) r.frameStats = line;
        }
    }
    return r;
}

void PrintBusy(const std::string& name, const Result& r) {
    std::printf("%-9s busy %.2f %% of a core, %.1f wakeups/s over %.1f s\n", name.c_str(),
                r.idleCpuPercent, r.wakeupsPerSecond, r.window);
    if (!r.frameStats.empty())
        std::printf("           frames (ms): state frames drawn p50 p95 max\n           %s\n",
                    r.frameStats.c_str());
}

void Print(const std::string& name, const Result& r, const Options& o) {
    auto ms = [](const std::optional<double>& v) {
        return v ? std::to_string(static_cast<int>(*v)) : std::string("-");
    };
    std::printf(
        "%-9s first picture %5s ms  takes input %5s ms  resident %5.1f MB  at rest %.3f %% of a "
        "core, %.1f wakeups/s over %.0f s\n",
        name.c_str(), ms(r.firstPictureMs).c_str(), ms(r.inputMs).c_str(), r.rssKb / 1024.0,
        r.idleCpuPercent, r.wakeupsPerSecond, o.idle);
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
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        std::signal(signal, EndChildren);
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
        } else if (a == "--display") {
            std::string d = next();
            if (!d.empty() && d[0] == ':') d.erase(0, 1);
            o.display = std::atoi(d.c_str());
        } else if (a == "--settle")
            o.settle = std::stod(next());
        else if (a == "--idle")
            o.idle = std::stod(next());
        else if (a == "--busy")
            o.busy = std::stod(next());
        else if (a == "--only")
            o.only = next();
        else if (a == "--peer")
            o.peer = next();
        else if (a == "--no-mappings")
            o.mappings = false;
        else {
            std::fprintf(stderr,
                         "usage: lightness_bench [--program PATH] [--size WxH] [--display N] "
                         "[--settle S] [--idle S] [--busy S] "
                         "[--only table|resume|moved|menu|settings|wheel|guide|dialog|drag|"
                         "deal|dance] "
                         "[--peer 'CMD ARGS'] [--no-mappings]\n");
            return 2;
        }
    }
    const std::string size = std::to_string(o.width) + "x" + std::to_string(o.height);
    // After a move the idle hint comes 10 s later: the rest is measured from then on.
    constexpr double kAfterTheHint = 12;
    const std::string sitting = "wait 100000\n";
    const std::vector<Scenario> scenarios = {
        {"table", {"--quiet-start", "--deal", "1"}, {}, "probe\n" + sitting, {}, 0},
        {"resume", {"--quiet-start"}, {}, "probe\n" + sitting, "stock\nquit\n", 0},
        {"moved", {"--quiet-start", "--deal", "1"}, {}, "stock\n" + sitting, {}, kAfterTheHint},
        {"menu",
         {"--quiet-start", "--deal", "1"},
         {},
         "stock\npress Menu\n" + sitting,
         {},
         kAfterTheHint},
        {"settings",
         {"--quiet-start", "--deal", "1"},
         {},
         "stock\npress Settings\n" + sitting,
         {},
         kAfterTheHint},
        {"wheel",
         {"--quiet-start", "--deal", "1"},
         {},
         "stock\npress Wheel\n" + sitting,
         {},
         kAfterTheHint},
        {"guide", {"--deal", "1"}, {}, {}, {}, 0},
        {"dialog",
         {"--gallery-page", "Windows"},
         {{"SOLITAIRE_GALLERY_OPEN", "Dialog"}},
         {},
         {},
         0},
        // Busy: measured from the moment the table takes input (after the settle time).
        {"drag", {"--quiet-start", "--deal", "1"}, {}, "probe\n" + sitting, {}, 0, Busy::Drag},
        {"deal", {"--quiet-start", "--deal", "1"}, {}, "probe\n" + sitting, {}, 0, Busy::NewDeal},
        // The solution's moves, then the probe: the win's banner and the dance come after it.
        {"dance",
         {"--quiet-start", "--deal", "1", "--draw", "1"},
         {},
         "solution\nprobe\n" + sitting,
         {},
         4,
         Busy::Dance},
    };
    // Deal 1's stored solution as the game plays it (less its final quit).
    auto solution = [&o]() {
        const auto tool = std::filesystem::path(o.program).parent_path() / "solutionscript";
        const std::string command = tool.string() + " --draw 1 --deal 1";
        std::string text;
        if (FILE* pipe = popen(command.c_str(), "r")) {
            char buffer[4096];
            for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
                text.append(buffer, n);
            if (pclose(pipe) != 0) text.clear();
        }
        if (text.empty()) {
            std::fprintf(stderr, "%s gave no solution\n", command.c_str());
            Abandon();
        }
        std::string steps;
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);)
            if (line != "quit") steps += line + "\n";
        return steps;
    };
    bool rested = false;
    std::vector<const Scenario*> busyRun;
    for (const Scenario& s : scenarios) {
        if (!o.only.empty() && o.only != s.name) continue;
        const auto dir = std::filesystem::temp_directory_path() /
                         ("solitaire-lightness-" + std::to_string(getpid()) + "-" + s.name);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        std::vector<std::string> command = {o.program, "--data-dir", dir.string(), "--size", size};
        command.insert(command.end(), s.args.begin(), s.args.end());
        std::string probe;
        if (!s.script.empty()) {
            std::string script = s.script;
            if (script.rfind("solution\n", 0) == 0) script.replace(0, 9, solution());
            // The probe: a dump of the table, the first thing a script can do at a table that
            // takes input.
            probe = (dir / "probe.json").string();
            if (const auto at = script.find("probe\n");
                at != std::string::npos && (at == 0 || script[at - 1] == '\n'))
                script.replace(at, 5, "dump " + probe);
            else
                probe.clear();
            const auto file = dir / "script.txt";
            std::ofstream(file) << script;
            command.push_back("--script");
            command.push_back(file.string());
        }
        std::vector<std::string> prepare;
        if (!s.prepare.empty()) {
            const auto file = dir / "prepare.txt";
            std::ofstream(file) << s.prepare;
            prepare = {o.program,       "--data-dir", dir.string(), "--size",   size,
                       "--quiet-start", "--deal",     "1",          "--script", file.string()};
        }
        if (s.busy == Busy::Resting) {
            const double settle = std::max(o.settle, s.settle);
            Print(s.name, Measure(o, command, s.env, settle, probe, prepare), o);
            rested = true;
        } else {
            command.push_back("--frame-stats");
            const std::string stats = (dir / "frame-stats.txt").string();
            // Busy from the moment the table takes input, not after the rest's settle time.
            const double settle = s.settle > 0 ? s.settle : 1.0;
            PrintBusy(s.name, Measure(o, command, s.env, settle, probe, prepare, s.busy, stats,
                                      FrameState(s.busy)));
            busyRun.push_back(&s);
        }
        std::filesystem::remove_all(dir);
    }
    if (!o.peer.empty() && rested) Print("peer", Measure(o, Split(o.peer), {}, o.settle), o);
    for (const Scenario* s : busyRun) {
        if (o.peer.empty()) break;
        // A peer has no card dance.
        if (s->busy == Busy::Dance) continue;
        PrintBusy("peer " + s->name, Measure(o, Split(o.peer), {}, o.settle, {}, {}, s->busy));
    }
    return 0;
}
