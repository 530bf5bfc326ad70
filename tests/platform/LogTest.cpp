/*
 * Drives the process-wide file log through a temporary folder: one line per level, a flush, a read
 * of the file as text, then a second open that must fail while the first file stays in use.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "TempDir.h"
#include "platform/log/Log.h"

using namespace Platform;

namespace {

TEST(LogTest, ThreeLevelsReachTheLogFile) {
    PlatformTest::TempDir dir;
    const auto file = dir.path() / "logs" / "solitaire.log";
    ASSERT_TRUE(Log::OpenFile(file));
    Log::Info("开始异步加载场景！ {}", 1);
    Log::Warning("url:{}-->post:{}", "u", "p");
    Log::Error("update() : {}", "boom");
    // The file is read through a separate stream while the log still holds it open, so buffered
    // lines must be written out first.
    Log::Flush();
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_THAT(text.str(), ::testing::HasSubstr("[info] 开始异步加载场景！ 1"));
    EXPECT_THAT(text.str(), ::testing::HasSubstr("[warning] url:u-->post:p"));
    EXPECT_THAT(text.str(), ::testing::HasSubstr("[error] update() : boom"));

    // A log file that cannot be opened is refused; the stderr log and the old file go on.
    std::ofstream(dir.path() / "blocker") << "a file where a folder should be";
    EXPECT_FALSE(Log::OpenFile(dir.path() / "blocker" / "x.log"));
    Log::Info("still logging");
    Log::Flush();
    std::ifstream again(file);
    std::stringstream after;
    after << again.rdbuf();
    EXPECT_THAT(after.str(), ::testing::HasSubstr("still logging"));
    // Releases the file before dir, declared first, is destroyed.
    Log::CloseFile();
}

}  // namespace
