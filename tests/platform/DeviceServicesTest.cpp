/*
 * Checks DeviceServices through a fixture that gives it a temporary data folder, a fake clock, an
 * opener that only records links and a headless engine. A later run of the game is imitated by
 * building another DeviceServices over the same folder. The remaining tests take the parts singly:
 * calendar conversions of the fake and the system clock, and the real link opener, which starts a
 * small shell script in place of a browser.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "FaultyFileSystem.h"
#include "LogCapture.h"
#include "TempDir.h"
#include "platform/core/HeadlessRunner.h"
#include "platform/device/DeviceServices.h"
#include "platform/device/FakeDateTime.h"
#include "platform/device/SystemDateTime.h"
#include "platform/device/SystemUrlOpener.h"
#include "platform/storage/DataFolder.h"

using namespace Platform;
using PlatformTest::TempDir;

namespace {

// Reports success without starting anything, so a test can compare the exact links handed over.
class RecordingOpener final : public IUrlOpener {
public:
    std::vector<std::string> opened;
    bool Open(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
};

// Turns the engine's focus and pause callbacks into words in one list, so that their order can be
// checked as well as their arrival.
class Listener : public Component {
public:
    std::vector<std::string> heard;

protected:
    void OnApplicationFocus(bool f) override { heard.push_back(f ? "focus" : "blur"); }
    void OnApplicationPause(bool p) override { heard.push_back(p ? "pause" : "resume"); }
};

// The members are built in the order they are declared, and device refers to the four objects
// above it. It must therefore stay last, which also makes it the first to be destroyed.
class DeviceServicesTest : public ::testing::Test {
protected:
    TempDir dir;
    DataFolder data{dir.path()};
    FakeDateTime clock{1766448000000, 8 * 60};  // 2025-12-23 00:00 UTC, shown at UTC+8
    RecordingOpener opener;
    HeadlessRunner runner;
    DeviceServices device{data, clock, opener, runner.engine()};
};

TEST_F(DeviceServicesTest, DeviceIdIsMadeOnceAndKeptAcrossRuns) {
    const std::string id = device.DeviceId();
    EXPECT_THAT(id, ::testing::MatchesRegex("[0-9a-f]{32}"));
    EXPECT_EQ(device.DeviceId(), id);
    // Shares only the folder with the first object, so an equal id must have come from the stored
    // file.
    DeviceServices nextRun(data, clock, opener, runner.engine());
    EXPECT_EQ(nextRun.DeviceId(), id);

    // A damaged id file is replaced by a fresh, valid id.
    ASSERT_TRUE(data.WriteTextAtomic(DeviceServices::kDeviceIdFile, "not-an-id"));
    DeviceServices damaged(data, clock, opener, runner.engine());
    EXPECT_THAT(damaged.DeviceId(), ::testing::MatchesRegex("[0-9a-f]{32}"));
    EXPECT_NE(damaged.DeviceId(), id);
}

// A disk that does not let the id be read may still hold it: the run goes on with another id
// and the stored one is not written over.
TEST_F(DeviceServicesTest, AnIdThatCannotBeReadIsNotWrittenOver) {
    const std::string id = device.DeviceId();
    PlatformTest::FaultyFileSystem files;
    files.fail = PlatformTest::FaultyFileSystem::Fail::EveryRead;
    files.kind = StorageKind::IOError;
    // Looks at the same directory as the fixture's folder but through the faulty file system, so
    // the id is on disk and yet cannot be read.
    DataFolder failing(dir.path(), &files);
    DeviceServices nextRun(failing, clock, opener, runner.engine());
    EXPECT_THAT(nextRun.DeviceId(), ::testing::MatchesRegex("[0-9a-f]{32}"));
    // Read through the fixture's working folder: the file must still hold the first id and its
    // newline.
    EXPECT_EQ(data.ReadText(DeviceServices::kDeviceIdFile), id + "\n");
    StorageHealth::Release();
}

TEST_F(DeviceServicesTest, LocalTimeComesFromTheInjectedClock) {
    LocalDateTime now = device.LocalNow();
    // The last two fields are the weekday, counted from Sunday as 0, and the day of the year,
    // counted from 1: a Tuesday, and 334 + 23 = 357.
    EXPECT_EQ(now, (LocalDateTime{2025, 12, 23, 8, 0, 0, 0, 2, 357}));
    clock.Advance(16LL * 3600 * 1000 - 1);  // to 23:59:59.999 local
    now = device.LocalNow();
    EXPECT_EQ(now.day, 23);
    EXPECT_EQ(now.millisecond, 999);
    // One more millisecond crosses local midnight while it is only 16:00 UTC, so the day must
    // follow the local offset.
    clock.Advance(1);
    EXPECT_EQ(device.LocalNow().day, 24);
    EXPECT_EQ(clock.FromLocal(device.LocalNow()), device.NowUnixMillis());
}

TEST_F(DeviceServicesTest, BackgroundWithoutAWindowTellsTheGameDirectly) {
    Listener& l = runner.engine().CreateObject("l").AddComponent<Listener>();
    device.MoveToBackground();
    EXPECT_THAT(l.heard, ::testing::ElementsAre("blur", "pause"));
    int minimised = 0;
    // Once a handler is set it takes the place of the direct callbacks: it runs once and the
    // listener's list stays at two entries.
    device.SetBackgroundHandler([&] { ++minimised; });
    device.MoveToBackground();
    EXPECT_EQ(minimised, 1);
    EXPECT_EQ(l.heard.size(), 2u);
    EXPECT_TRUE(device.OpenUrl("market://details?id=com.example"));
    EXPECT_THAT(opener.opened, ::testing::ElementsAre("market://details?id=com.example"));
    device.Quit();
    EXPECT_TRUE(runner.engine().isShutDown());
}

TEST(FakeDateTimeTest, ConversionsRoundTripAcrossCalendarEdges) {
    FakeDateTime clock(0, -5 * 60);
    struct Case {
        LocalDateTime local;
    };
    // Day 60 appears twice on purpose: 31 + 29 in the leap year 2024, but 31 + 28 + 1 in 2026. The
    // third case lies on the day before the epoch's UTC date.
    const LocalDateTime cases[] = {
        {2024, 2, 29, 23, 59, 59, 999, 4, 60},  // leap day
        {2026, 3, 1, 0, 0, 0, 0, 0, 60},
        {1969, 12, 31, 19, 0, 0, 0, 3, 365},  // the epoch at UTC-5
        {2027, 1, 1, 12, 30, 0, 250, 5, 1},
    };
    for (const LocalDateTime& c : cases) {
        SCOPED_TRACE(c.year * 10000 + c.month * 100 + c.day);
        EXPECT_EQ(clock.ToLocal(clock.FromLocal(c)), c);
    }
    // The weekday and day of the year are wrong here, yet the result is right: FromLocal must work
    // from the date and time alone.
    EXPECT_EQ(clock.FromLocal({1969, 12, 31, 19, 0, 0, 0, 0, 0}), 0);
}

TEST(SystemDateTimeTest, AgreesWithItselfAroundNow) {
    SystemDateTime clock;
    // The time is taken once, so both conversions concern the same instant, down to the
    // millisecond.
    const std::int64_t now = clock.NowUnixMillis();
    const LocalDateTime local = clock.ToLocal(now);
    EXPECT_EQ(clock.FromLocal(local), now);
    EXPECT_GE(local.year, 2024);
}

TEST(SystemUrlOpenerTest, PassesTheLinkAsOneArgumentWithoutAShell) {
    TempDir dir;
    // A stand-in opener that writes its arguments, one per line, to a file.
    const auto script = dir.path() / "opener.sh";
    const auto out = dir.path() / "args.txt";
    // Written aside and renamed, so the file appears only once it is complete.
    std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > "
                          << out.string() << ".part && mv " << out.string() << ".part "
                          << out.string() << "\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    SystemUrlOpener opener({script.string()});

    // A shell would split this at the space and the semicolon and run the touch command, leaving a
    // file named pwned. Passed as a single argument, it comes back unchanged.
    const std::string tricky =
        "https://example.com/a b;$(touch " + (dir.path() / "pwned").string() + ")&`id`";
    ASSERT_TRUE(opener.Open(tricky));
    // Open may return before the script has finished, so the test polls for the file for at most
    // 500 times 10 ms, about five seconds.
    std::string line;
    for (int i = 0; i < 500 && !std::filesystem::exists(out); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(out);
    std::vector<std::string> args;
    while (std::getline(in, line))
        args.push_back(line);
    EXPECT_THAT(args, ::testing::ElementsAre(tricky));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "pwned"));

    PlatformTest::LogCapture log;
    // The three malformed links are an empty one, one the opener would take for an option, and one
    // with a line break inside.
    for (const char* bad : {"", "--help", "http://x/\n--new"})
        EXPECT_FALSE(opener.Open(bad));
    EXPECT_TRUE(log.Contains("refused to open a malformed link"));
    // A program that cannot be started has to show in the return value, not just in the log.
    EXPECT_FALSE(SystemUrlOpener({"/nonexistent/opener"}).Open("https://example.com"));
    EXPECT_TRUE(log.Contains("cannot start /nonexistent/opener"));
}

}  // namespace
