/*
 * Checks what reaches the log file by writing through the static Log functions, flushing, and
 * reading the file back. Level and open file belong to the whole process, so the tests that open a
 * file close it again, and the one that changes the level puts it back to info. The last test
 * needs no file and checks only how a level is parsed from text.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "LogCapture.h"
#include "TempDir.h"
#include "platform/log/Log.h"

using namespace Platform;

namespace {

TEST(LogTest, ThreeLevelsReachTheLogFile) {
    PlatformTest::TempDir dir;
    // The logs folder does not exist yet, so OpenFile has to create it.
    const auto file = dir.path() / "logs" / "solitaire.log";
    ASSERT_TRUE(Log::OpenFile(file));
    Log::Info("loading the scene {}", 1);
    Log::Warning("url:{}-->post:{}", "u", "p");
    Log::Error("update() : {}", "boom");
    Log::Flush();
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_THAT(text.str(), ::testing::HasSubstr("[info] loading the scene 1"));
    EXPECT_THAT(text.str(), ::testing::HasSubstr("[warning] url:u-->post:p"));
    EXPECT_THAT(text.str(), ::testing::HasSubstr("[error] update() : boom"));

    // A log file that cannot be opened is refused; the stderr log and the old file go on.
    std::ofstream(dir.path() / "blocker") << "a file where a folder should be";
    // The parent of this path is a regular file, so no folder can be made there. The failed call
    // must leave the first file open, which the next line logged proves.
    EXPECT_FALSE(Log::OpenFile(dir.path() / "blocker" / "x.log"));
    Log::Info("still logging");
    Log::Flush();
    // A new stream is needed because the first one has already read to its end.
    std::ifstream again(file);
    std::stringstream after;
    after << again.rdbuf();
    EXPECT_THAT(after.str(), ::testing::HasSubstr("still logging"));
    Log::CloseFile();
}

// Flushes first, as lines may still be buffered; call it while the log file is open.
std::string ReadAll(const std::filesystem::path& file) {
    Log::Flush();
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Debug lines stay out of the player's log unless asked for; a quiet log keeps only errors.
// A test's capture still hears everything.
TEST(LogTest, TheChosenLevelFiltersTheLogFileButNotACapture) {
    PlatformTest::TempDir dir;
    const auto file = dir.path() / "levels.log";
    ASSERT_TRUE(Log::OpenFile(file));
    // The expectations below rest on info being the level at the start, so a level left behind by
    // another test stops this one here.
    ASSERT_EQ(Log::level(), spdlog::level::info);
    {
        // The inner scope ends the capture before the next debug line, which then meets the level
        // filter without one.
        PlatformTest::LogCapture log;
        Log::Debug("debug at the default level");
        EXPECT_TRUE(log.Contains("debug at the default level"));
    }
    Log::Debug("debug without a capture");
    Log::Info("information at the default level");
    Log::SetLevel(spdlog::level::debug);
    Log::Debug("debug when verbose");
    Log::SetLevel(spdlog::level::err);
    Log::Warning("warning when quiet");
    Log::Error("error when quiet");
    Log::SetLevel(spdlog::level::info);
    // The level is applied when a line is logged, so one read at the end can judge all of the
    // lines together.
    const std::string text = ReadAll(file);
    Log::CloseFile();
    EXPECT_THAT(text, ::testing::Not(::testing::HasSubstr("debug at the default level")));
    EXPECT_THAT(text, ::testing::Not(::testing::HasSubstr("debug without a capture")));
    EXPECT_THAT(text, ::testing::HasSubstr("[info] information at the default level"));
    EXPECT_THAT(text, ::testing::HasSubstr("[debug] debug when verbose"));
    EXPECT_THAT(text, ::testing::Not(::testing::HasSubstr("warning when quiet")));
    EXPECT_THAT(text, ::testing::HasSubstr("[error] error when quiet"));
}

TEST(LogTest, SpdlogLevelValuesNameOurLevel) {
    using L = spdlog::level::level_enum;
    // Entries are separated by commas, and spaces around a level are ignored. An entry for
    // solitaire beats a bare level in either order, entries for other names are skipped, and a
    // text that yields no known level gives nullopt: "other=debug,error" skips the first part and
    // takes err from the second.
    const struct {
        const char* text;
        std::optional<L> level;
    } cases[] = {
        {"debug", L::debug},
        {"warn", L::warn},
        {"err", L::err},
        {"off", L::off},
        {" trace ", L::trace},
        {"solitaire=debug", L::debug},
        {"info,solitaire=warn", L::warn},
        {"solitaire=warn,info", L::warn},
        {"other=debug", std::nullopt},
        {"other=debug,error", L::err},
        {"loud", std::nullopt},
        {"solitaire=loud", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Log::ParseLevel(c.text), c.level) << "\"" << c.text << "\"";
}

}  // namespace
