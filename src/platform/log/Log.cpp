/*
 * Builds the game's logger on first use and changes its list of sinks. The current file sink is
 * also kept in FileSink, so that CloseFile can take out that one and leave the others.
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
}  // namespace

spdlog::logger& Log::Logger() {
    // Our own logger object, not spdlog's global default, so that a library setting the default
    // cannot redirect the game's log.
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto stderrSink = std::make_shared<spdlog::sinks::stderr_sink_mt>();
        auto l = std::make_shared<spdlog::logger>("solitaire", stderrSink);
        l->set_level(spdlog::level::info);
        l->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
        // Information lines may wait in the file's buffer; a warning or error writes them out at
        // once.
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
    // The pattern set in Logger reached just the sinks present then, so a sink added later needs
    // its own.
    sink->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
    // The old file goes once the new one is open, so a failed open leaves the previous file in
    // use.
    CloseFile();
    FileSink() = sink;
    AddSink(sink);
    return true;
}

void Log::CloseFile() {
    if (!FileSink()) return;
    FileSink()->flush();
    RemoveSink(FileSink());
    FileSink().reset();
}

void Log::AddSink(std::shared_ptr<spdlog::sinks::sink> sink) {
    Logger().sinks().push_back(std::move(sink));
}

void Log::RemoveSink(const std::shared_ptr<spdlog::sinks::sink>& sink) {
    auto& sinks = Logger().sinks();
    // Sinks are compared by pointer; one that is not in the list changes nothing.
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

void Log::Flush() {
    Logger().flush();
}

}  // namespace Platform
