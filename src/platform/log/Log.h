#pragma once

#include <spdlog/spdlog.h>

#include <filesystem>
#include <memory>
#include <string>

namespace Platform {

// The game's log: three levels (information, warning, error), written to stderr and, once
// OpenFile has been called, to a file in the data folder as well. Safe to call from any thread
// (spdlog's sinks lock). Nothing secret goes in here: keys and tokens are never logged.
class Log {
public:
    // The log file's name in the data folder.
    static constexpr const char* kFileName = "solitaire.log";

    template <typename... Args>
    static void Info(spdlog::format_string_t<Args...> fmt, Args&&... args) {
        Logger().info(fmt, std::forward<Args>(args)...);
    }
    template <typename... Args>
    static void Warning(spdlog::format_string_t<Args...> fmt, Args&&... args) {
        Logger().warn(fmt, std::forward<Args>(args)...);
    }
    template <typename... Args>
    static void Error(spdlog::format_string_t<Args...> fmt, Args&&... args) {
        Logger().error(fmt, std::forward<Args>(args)...);
    }

    // Adds the log file at `path` (appended to, created with its folder when missing).
    // Returns false and logs to stderr when the file cannot be opened; the stderr log goes on.
    // Calling it again replaces the previous file.
    static bool OpenFile(const std::filesystem::path& path);
    // Stops writing to the log file (stderr goes on).
    static void CloseFile();
    // Extra sinks, for tests that check what was logged. The caller keeps the sink alive until
    // it removes it.
    static void AddSink(std::shared_ptr<spdlog::sinks::sink> sink);
    static void RemoveSink(const std::shared_ptr<spdlog::sinks::sink>& sink);
    // Writes buffered lines out (the file sink buffers).
    static void Flush();

    static spdlog::logger& Logger();
};

}  // namespace Platform
