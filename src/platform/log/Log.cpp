/*
 * Builds the process's one logger on first use and manages the sinks attached to it. A line passes
 * two filters: the logger's own level, then the level of each sink. The chosen level and the
 * stderr and file sinks sit in function-local statics, so they exist whenever they are first asked
 * for. Every change of the chosen level or of the number of extra sinks must be followed by
 * ApplyLevel, or the logger's filter no longer matches its sinks.
 */
#include "platform/log/Log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

#include <algorithm>
#include <system_error>

namespace Platform {

namespace {
std::shared_ptr<spdlog::sinks::sink>& FileSink() {
    static std::shared_ptr<spdlog::sinks::sink> sink;
    return sink;
}

std::shared_ptr<spdlog::sinks::sink>& StderrSink() {
    static std::shared_ptr<spdlog::sinks::sink> sink;
    return sink;
}

// The level asked for stderr and the file; extra sinks see everything.
spdlog::level::level_enum& Chosen() {
    static spdlog::level::level_enum chosen = spdlog::level::info;
    return chosen;
}

std::size_t& ExtraSinks() {
    static std::size_t count = 0;
    return count;
}

// The logger filters first, so lines nobody wants are never formatted.
void ApplyLevel(spdlog::logger& logger) {
    // With the chosen level at warn and one extra sink, a debug line passes here and reaches that
    // sink, while stderr and the file drop it by their own levels.
    logger.set_level(ExtraSinks() > 0 ? spdlog::level::trace : Chosen());
}

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    // Blank text ends here, since substr would throw on a start of npos.
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::optional<spdlog::level::level_enum> LevelNamed(const std::string& name) {
    const std::string n = Trimmed(name);
    // from_str takes anything it does not know for "off": only real names count.
    if (n == "off") return spdlog::level::off;
    const auto level = spdlog::level::from_str(n);
    if (level == spdlog::level::off) return std::nullopt;
    return level;
}
}  // namespace

spdlog::logger& Log::Logger() {
    // Our own logger object, not spdlog's global default, so that a library setting the default
    // cannot redirect the game's log.
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto stderrSink = std::make_shared<spdlog::sinks::stderr_sink_mt>();
        stderrSink->set_level(Chosen());
        // Kept apart from the logger's list so that SetLevel can reach this sink later.
        StderrSink() = stderrSink;
        auto l = std::make_shared<spdlog::logger>("solitaire", stderrSink);
        ApplyLevel(*l);
        l->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
        l->flush_on(spdlog::level::warn);
        return l;
    }();
    return *logger;
}

bool Log::OpenFile(const std::filesystem::path& path) {
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    std::shared_ptr<spdlog::sinks::sink> sink;
    try {
        sink = std::make_shared<spdlog::sinks::basic_file_sink_mt>(path.string(), false);
    } catch (const spdlog::spdlog_ex& e) {
        Error("cannot open the log file {}: {}", path.string(), e.what());
        return false;
    }
    // The logger's set_pattern reached just the sinks it had at that time, so a sink added later
    // needs the pattern itself.
    sink->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
    sink->set_level(Chosen());
    // The old file is let go once the new one is open, so a failed open leaves the earlier log
    // running.
    CloseFile();
    FileSink() = sink;
    Logger().sinks().push_back(sink);
    return true;
}

void Log::SetLevel(spdlog::level::level_enum level) {
    // Must come first: building the logger is what fills StderrSink(), which is dereferenced
    // below.
    spdlog::logger& logger = Logger();
    Chosen() = level;
    StderrSink()->set_level(level);
    if (FileSink()) FileSink()->set_level(level);
    ApplyLevel(logger);
}

spdlog::level::level_enum Log::level() {
    return Chosen();
}

// Reads "debug,solitaire=warn" as everyone = debug, then ours = warn, and returns warn whatever
// the order of the entries. Among entries of the same sort the last valid one wins, and an unknown
// level name changes nothing.
std::optional<spdlog::level::level_enum> Log::ParseLevel(const std::string& text) {
    std::optional<spdlog::level::level_enum> everyone, ours;
    std::size_t start = 0;
    while (start <= text.size()) {
        // The last entry has no comma, so npos is cut to the text's size; start then becomes size
        // + 1 and ends the loop.
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string entry = text.substr(start, comma - start);
        const std::size_t equals = entry.find('=');
        if (equals == std::string::npos) {
            if (auto level = LevelNamed(entry)) everyone = level;
        } else if (Trimmed(entry.substr(0, equals)) == "solitaire") {
            if (auto level = LevelNamed(entry.substr(equals + 1))) ours = level;
        }
        start = comma + 1;
    }
    return ours ? ours : everyone;
}

void Log::CloseFile() {
    if (!FileSink()) return;
    FileSink()->flush();
    auto& sinks = Logger().sinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), FileSink()), sinks.end());
    FileSink().reset();
}

void Log::AddSink(std::shared_ptr<spdlog::sinks::sink> sink) {
    spdlog::logger& logger = Logger();
    logger.sinks().push_back(std::move(sink));
    ++ExtraSinks();
    ApplyLevel(logger);
}

void Log::RemoveSink(const std::shared_ptr<spdlog::sinks::sink>& sink) {
    spdlog::logger& logger = Logger();
    auto& sinks = logger.sinks();
    const auto end = std::remove(sinks.begin(), sinks.end(), sink);
    // A sink that was not attached must not lower the unsigned count.
    if (end == sinks.end()) return;
    sinks.erase(end, sinks.end());
    --ExtraSinks();
    ApplyLevel(logger);
}

void Log::Flush() {
    Logger().flush();
}

}  // namespace Platform
