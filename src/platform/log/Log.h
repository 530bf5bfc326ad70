#pragma once

#include <spdlog/spdlog.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace Platform {

// The game's log: three levels a player may need (information, warning, error) and a debug
// level for the people who make the game, written to stderr and, once OpenFile has been called,
// to a file in the data folder as well. Only information and above is written unless SetLevel
// asks for more or less. Safe to call from any thread (spdlog's sinks lock). Nothing secret goes
// in here: keys and tokens are never logged. Every message is in English.
class Log {
public:
    // The log file's name in the data folder.
    static constexpr const char* kFileName = "solitaire.log";

    template <typename... Args>
    static void Debug(spdlog::format_string_t<Args...> fmt, Args&&... args) {
        Logger().debug(fmt, std::forward<Args>(args)...);
    }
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
    // The lowest level written to stderr and the log file (information at first). Lines below it
    // cost no formatting unless an extra sink is attached.
    static void SetLevel(spdlog::level::level_enum level);
    static spdlog::level::level_enum level();
    // The level named by a value of the SPDLOG_LEVEL variable: a level name ("debug", "info",
    // "warn", "error", "off", ...), or a comma-separated list where an entry "solitaire=LEVEL"
    // names ours and a bare name applies to every logger. Nothing when the text names no level.
    static std::optional<spdlog::level::level_enum> ParseLevel(const std::string& text);
    // Extra sinks, for tests that check what was logged: they receive every level, debug
    // included, whatever SetLevel said. The caller keeps the sink alive until it removes it.
    static void AddSink(std::shared_ptr<spdlog::sinks::sink> sink);
    static void RemoveSink(const std::shared_ptr<spdlog::sinks::sink>& sink);
    // Writes buffered lines out (the file sink buffers).
    static void Flush();

    static spdlog::logger& Logger();
};

}  // namespace Platform
