#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "TempDir.h"
#include "frame/core/AppConfig.h"

namespace {

using Frame::AppConfig;

const char* NoEnvironment(const char*) {
    return nullptr;
}

// What a start reads as its configuration file: only a regular file of a configuration's size;
// anything else is read as an empty configuration, at once.
TEST(AppConfigTest, OnlyARegularFileOfBoundedSizeIsRead) {
    PlatformTest::TempDir dir;
    const auto file = dir.path() / "solitaire.conf";
    std::ofstream(file) << "# a comment\ntime_url = http://time.test/\n";
    EXPECT_EQ(AppConfig::Load(file, NoEnvironment).Get("time_url"), "http://time.test/");

    const auto fifo = dir.path() / "fifo.conf";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto big = dir.path() / "big.conf";
    std::ofstream(big) << "time_url = x\n" << std::string(AppConfig::kMaxBytes, '#') << "\n";
    for (const std::filesystem::path& path :
         {fifo, std::filesystem::path("/dev/zero"), dir.path(), big, dir.path() / "missing"}) {
        SCOPED_TRACE(path.string());
        EXPECT_EQ(AppConfig::Load(path, NoEnvironment).Get("time_url"), std::nullopt);
    }
}

}  // namespace
