/*
 * Checks the game clock from three sides: against replies from a real loopback HTTP server, as a
 * lone component fed replies by hand, and inside a whole game where it drives the player record
 * and its saves. A started game requests the time, a network worker brings the reply, and the
 * clock takes it or, when it is unusable, counts on from the device's time. Frames run on
 * simulated time, the fake date moves when a test sets it, and the worker runs in real time, so
 * tests that wait for a reply poll while frames go on instead of counting a fixed number of them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "FakeHttpTransport.h"
#include "GameFixture.h"
#include "LogCapture.h"
#include "LoopbackHttpServer.h"
#include "economy/GameDataManager.h"
#include "economy/TaskDataManager.h"
#include "frame/core/AppContext.h"
#include "platform/core/Engine.h"
#include "platform/device/DeviceServices.h"
#include "platform/device/SystemUrlOpener.h"
#include "platform/net/CurlTransport.h"
#include "platform/storage/DataFolder.h"
#include "services/MyNetWorkManager.h"
#include "services/TimeManager.h"
#include "services/TimestampReply.h"

using namespace FrameTest;
using Services::TimeManager;
using ::testing::ElementsAre;

namespace {

// The route is registered under the path alone; the target checked at the end of the HTTP test is
// the longer kTimestampQuery.
constexpr const char* kPath = "/rest/api3.do";
// 2026-03-01 23:59:58 in the fake clock's zone (UTC).
constexpr std::int64_t kBeforeMidnight = kMarchFirst + (13 * 3600 + 59 * 60 + 58) * 1000LL;

// Splices t in as raw JSON, so the caller picks its type: 1 becomes the number 1, while the same
// digits inside escaped quotes become a JSON string.
std::string Reply(const std::string& t) {
    return R"({"api":"mtop.common.getTimestamp","v":"*","ret":["SUCCESS::ok"],"data":{"t":)" + t +
           "}}";
}

// The network time over real HTTP from a server in the test process.
class NetworkTimeTest : public GameFixture {
protected:
    // One server answers the games a test starts in turn, so its list of targets spans all of
    // them.
    PlatformTest::LoopbackHttpServer server;
    // The route has to be set before this call, because the started game requests the time by
    // itself.
    void StartAgainst(const std::string& status) {
        auto o = Options();
        o.transport = std::make_unique<Platform::CurlTransport>();
        o.config[Frame::AppConfig::kTimeUrl] = server.Url(TimeManager::kTimestampQuery);
        StartGame(std::move(o));
        (void)status;
    }
};

// Each row starts its own game, waits until the row's log text shows that the reply was dealt
// with, and only then reads the clock.
TEST_F(NetworkTimeTest, RepliesSetTheClockOnlyWhenTheyHoldATimestamp) {
    struct Case {
        const char* name;
        int status;
        std::string body;
        std::int64_t expected;  // 0: no time taken from the reply
        // Text awaited in the log. It marks the moment the reply was handled, for refused replies
        // as well, where the clock alone would not tell a refusal from a reply still under way.
        const char* logged;
    };
    // In the over-long row the padding is spaces, which JSON allows after the value: read in full,
    // that body would give a good time, so the refusal can only come from its length.
    const Case cases[] = {
        {"number", 200, Reply("1772400000123"), 1772400000123, "text:"},
        {"decimal text", 200, Reply("\"1772400000123\""), 1772400000123, "text:"},
        {"no data", 200, R"({"ret":["FAIL"]})", 0, "the timestamp reply could not be read: "},
        {"no t", 200, R"({"data":{}})", 0, "the timestamp reply could not be read: "},
        {"t is not a number", 200, Reply("\"t\""), 0, "the timestamp reply could not be read: "},
        {"not json", 200, "<html>", 0, "the timestamp reply could not be read: "},
        // Times the game never runs at: taken, they overflowed the clock's arithmetic.
        {"the largest integer", 200, Reply("9223372036854775807"), 0, "sane window"},
        {"one millisecond after 1970", 200, Reply("1"), 0, "sane window"},
        {"the year 10000", 200, Reply("253402300800000"), 0, "sane window"},
        {"the year 9999", 200, Reply("253370764800000"), 0, "sane window"},
        {"the year 3000", 200, Reply("32503680000000"), 0, "sane window"},
        // An endless reply stops at the cap instead of growing the game.
        {"longer than any reply", 200, Reply("1772400000123") + std::string(70000, ' '), 0,
         "-->post:,error:"},
        {"HTTP error", 500, "oops", 0, "-->post:,error:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.SetRoute(kPath, c.status, c.body);
        // Capturing begins before the game starts, so a line logged during the start is not
        // missed.
        PlatformTest::LogCapture log;
        StartAgainst(c.name);
        ASSERT_TRUE(FramesUntil([&] { return log.Contains(c.logged); }));
        TimeManager* clock = TimeManager::Instance();
        ASSERT_NE(clock, nullptr);
        // Counting either way: from the reply, or without one from the device's time.
        EXPECT_TRUE(clock->IsNetworkTime());
        if (c.expected != 0) {
            // The clock has already counted on from the reply while frames ran until the log line
            // was seen, so the reading may lie up to two seconds past the timestamp but never
            // before it.
            const std::int64_t before = clock->NowMillis();
            EXPECT_GE(before, c.expected);
            EXPECT_LT(before, c.expected + 2000);
            // Two simulated seconds must move the clock by 2000 ms, with 40 ms left for the
            // rounding to whole frames.
            runner->RunFor(2.0);
            EXPECT_NEAR(static_cast<double>(clock->NowMillis() - before), 2000.0, 40.0);
        } else {
            // Nothing was taken from the reply, so the reading is compared with the fake device
            // date; the five seconds cover the frames run since the start.
            EXPECT_NEAR(static_cast<double>(clock->NowMillis()),
                        static_cast<double>(dates.NowUnixMillis()), 5000.0);
        }
        // The address's host never reaches the log; the path does.
        for (const auto& line : log.lines())
            EXPECT_EQ(line.find("127.0.0.1"), std::string::npos) << line;
        // Ends this row's game, so the next row starts a new one with its own route and log.
        Restart();
    }
    EXPECT_THAT(server.targets(), ::testing::Each(std::string(TimeManager::kTimestampQuery)));
}

// The years 3000 and 9999 were taken from the time service: the window ends a few years after
// the build year.
TEST(TimestampWindowTest, TheSaneWindowEndsAFewYearsAfterTheBuild) {
    using Services::TimestampReply;
    // Milliseconds since 1970 in UTC: 10957 days lie between 1970 and 2000, and 10957 * 86400000 =
    // 946684800000.
    EXPECT_EQ(Services::StartOfYear(2000), 946684800000);
    EXPECT_EQ(Services::StartOfYear(2027), 1798761600000);
    // The last year whose timestamps are still accepted.
    const int last = TimestampReply::kBuildYear + TimestampReply::kYearsAfterBuild;
    // Builds the smallest reply that holds a time and hands back what Parse made of it; a refused
    // time converts to false.
    const auto reply = [](std::int64_t t) {
        return TimestampReply::Parse(R"({"data":{"t":)" + std::to_string(t) + "}}").t;
    };
    // The upper bound is exclusive: the last millisecond of the last year passes unchanged, and
    // the next one, the first of the following year, is refused.
    EXPECT_EQ(reply(Services::StartOfYear(last + 1) - 1), Services::StartOfYear(last + 1) - 1);
    EXPECT_FALSE(reply(Services::StartOfYear(last + 1)));
    EXPECT_TRUE(reply(Services::StartOfYear(TimestampReply::kBuildYear)));
    // The lower end has its own constant; one millisecond below it is refused.
    EXPECT_FALSE(reply(TimestampReply::kEarliestTimestamp - 1));
}

// The fake transport hands back a response marked as timed out, so the test does not wait for a
// real timeout. The clock must still start counting, from the device's time.
TEST_F(NetworkTimeTest, ATimedOutRequestCountsFromTheDevicesTime) {
    Platform::HttpResponse timedOut;
    timedOut.timedOut = true;
    timedOut.error = "timed out";
    auto o = Options();
    o.transport = std::make_unique<PlatformTest::FakeHttpTransport>(timedOut);
    o.config[Frame::AppConfig::kTimeUrl] = "http://time.invalid/rest/api3.do?api=x";
    PlatformTest::LogCapture log;
    StartGame(std::move(o));
    // The error line is the sign that the failed request has reached the game; before it the clock
    // may not have started yet.
    ASSERT_TRUE(FramesUntil([&] { return log.Contains("error:timed out"); }));
    EXPECT_TRUE(TimeManager::Instance()->IsNetworkTime());
    EXPECT_NEAR(static_cast<double>(TimeManager::Instance()->NowMillis()),
                static_cast<double>(dates.NowUnixMillis()), 5000.0);
}

// Counting: a clock component on its own, fed a server reply directly.
class CountingTest : public ::testing::Test {
protected:
    Platform::HeadlessRunner runner{30};
    Platform::FakeDateTime dates{kBeforeMidnight};
    // Members are initialised in declaration order: the runner's engine must exist before the
    // object, and the object before the component added to it.
    Platform::GameObject& o = runner.engine().CreateObject("Clock");
    TimeManager& clock = o.AddComponent<TimeManager>();
    std::vector<std::string> events;
    CountingTest() {
        // Device time comes from the fake date, which stands still until a test moves it, while
        // server time advances with the frames.
        clock.SetDateSource(&dates);
        // Makes a handler that records its event as text: the name alone when the event has no
        // argument, otherwise the name with the number, so a minute event carrying 0 becomes "m0".
        // The order in the list is the order the events were raised in.
        auto note = [this](const char* name) {
            // The name is captured by value, since the outer call has long returned when the event
            // fires. The cast throws if the first argument is not an int.
            return [this, name](const Frame::EventDispatcher::Args& a) {
                events.push_back(a.empty() ? name
                                           : name + std::to_string(std::any_cast<int>(a[0])));
            };
        };
        clock.AddEvent(TimeManager::EVENT_TIMEFLOW_SECOND, clock, "s", note("s"));
        clock.AddEvent(TimeManager::EVENT_TIMEFLOW_MINUTE, clock, "m", note("m"));
        clock.AddEvent(TimeManager::EVENT_TIMEFLOW_HOUR, clock, "h", note("h"));
        clock.AddEvent(TimeManager::EVENT_TIMEFLOW_DAY, clock, "d", note("d"));
        clock.AddEvent(TimeManager::EVENT_TIMEFLOW_LOCALMINUTE, clock, "l", note("l"));
        // The component's first frame passes here, before the test bodies begin; the tests that
        // start from an empty list rely on it raising no event.
        runner.RunFrames(1);
    }
    // Matches "s" exactly, so minute, hour and day entries are not counted.
    int Seconds() const { return static_cast<int>(std::count(events.begin(), events.end(), "s")); }
};

// Without a reply applied, three seconds of frames raise nothing, although the fake date stands
// two seconds before midnight: it does not move with the frames. Once moved across midnight it
// raises the device's minute event alone, with no second, minute, hour or day event.
TEST_F(CountingTest, NoEventsWithoutNetworkTimeButTheDevicesMinute) {
    runner.RunFor(3);
    EXPECT_TRUE(events.empty());
    dates.Advance(3000);  // 00:00:01 of the next day on the device
    runner.RunFrames(1);
    EXPECT_THAT(events, ElementsAre("l0"));
}

// From 23:59:58 a frame of 3.7 s reaches 00:00:01.7, so three whole seconds are counted: 59, 00
// and 01. The minute, hour and day events follow the second that reaches midnight and come before
// the next one, so the list shows the order inside a single frame.
TEST_F(CountingTest, AShortGapCountsItsWholeSecondsAndMidnightRaisesMinuteHourDay) {
    ASSERT_TRUE(clock.ApplyServerReply(Reply(std::to_string(kBeforeMidnight))));
    // Right after a reply, onlineTime is the second of the day: 86398 here.
    EXPECT_EQ(clock.onlineTime(), 23 * 3600 + 59 * 60 + 58);
    runner.RunLongFrame(3.7);
    EXPECT_THAT(events, ElementsAre("s", "s", "m0", "h0", "d", "s"));
}

// A gap this long is taken as a pause. No second is raised, and each boundary kind that was
// crossed comes once with the value landed on: 23:59:58 plus eight hours is 07:59:58, hence m59
// and h7 and not eight hour events. The limit lies somewhere between the 3.7 s of the test above
// and the 10 s here.
TEST_F(CountingTest, ALongPauseIsNotPlayTimeAndRaisesEachBoundaryOnce) {
    struct Case {
        const char* name;
        double gapSeconds;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"eight hours across midnight", 8 * 3600.0, {"m59", "h7", "d"}},
        {"ten seconds, across midnight", 10.0, {"m0", "h0", "d"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        // Puts the clock back to two seconds before midnight, so both rows start from the same
        // point. Applying the reply adds no event of its own.
        ASSERT_TRUE(clock.ApplyServerReply(Reply(std::to_string(kBeforeMidnight))));
        runner.RunLongFrame(c.gapSeconds);
        EXPECT_EQ(events, c.expected);
        EXPECT_EQ(Seconds(), 0);
        events.clear();
        runner.RunLongFrame(1.0);  // and counting goes on normally
        EXPECT_EQ(Seconds(), 1);
    }
}

// While paused the clock raises nothing even though frames run; the boundaries crossed meanwhile
// are made up on the first frame after the return, in the same form as after a long pause.
TEST_F(CountingTest, AMinimisedWindowCountsNoSecondsAndComingBackRaisesEachBoundaryOnce) {
    ASSERT_TRUE(clock.ApplyServerReply(Reply(std::to_string(kBeforeMidnight))));
    runner.engine().NotifyPause(true);
    runner.RunFor(10);  // frames go on while minimised, across midnight
    EXPECT_TRUE(events.empty());
    runner.engine().NotifyPause(false);
    runner.RunFrames(1);
    EXPECT_THAT(events, ElementsAre("m0", "h0", "d"));
    events.clear();
    // The 0.05 s over two seconds keeps the second tick inside the run in spite of frame rounding,
    // and a third one well outside it.
    runner.RunFor(2.05);
    EXPECT_EQ(Seconds(), 2);
}

// The first argument is the earlier moment, compared by year, month and day with the current local
// date. With the second argument true the answer is no as long as no network time is known.
TEST_F(CountingTest, DaysCompareTheWholeDate) {
    const auto at = [&](Platform::LocalDateTime d) { return dates.FromLocal(d); };
    dates.SetLocalNow({2027, 3, 1, 12});
    // Comparing the day within the year alone would call these equal, and a player returning after
    // exactly a year would get no new day.
    EXPECT_TRUE(clock.IsNewDay(at({2026, 3, 1, 12}), false));  // same day of the year
    // Less than a day is enough for a new day, and up to a whole day is not needed: today's
    // midnight is the same day, while 23:59 of the day before is already an earlier one.
    EXPECT_FALSE(clock.IsNewDay(at({2027, 3, 1, 0}), false));
    EXPECT_TRUE(clock.IsNewDay(at({2027, 2, 28, 23, 59}), false));
    // A date after today's (the clock was set back) is no new day.
    EXPECT_FALSE(clock.IsNewDay(at({2027, 3, 2, 0}), false));
    EXPECT_FALSE(clock.IsNewDay(at({2028, 1, 1}), false));
    EXPECT_FALSE(clock.IsNewDay(at({2026, 3, 1}), true));  // asks for network time: none
    // The time of day is dropped: 15:30 on the first of March gives that day's local midnight.
    EXPECT_EQ(clock.GetTimeStamp(at({2027, 3, 1, 15, 30}), true), at({2027, 3, 1}));
}

// The player record on the clock's rhythm, in a whole game.
class PlayClockTest : public GameFixture {
protected:
    PlatformTest::FakeHttpTransport* transport = nullptr;
    // Starts a game whose time service answers networkNow, runs it into the play world and waits
    // for the clock to count. An assertion failing here returns from this helper only, and the
    // wait ends quietly at its deadline, so a test that depends on network time asserts it again.
    void Play(std::int64_t networkNow) {
        Platform::HttpResponse r;
        r.ok = true;
        r.status = 200;
        r.body = Reply(std::to_string(networkNow));
        auto o = Options();
        auto t = std::make_unique<PlatformTest::FakeHttpTransport>(r);
        // The pointer has to be read before the move, which leaves t null.
        transport = t.get();
        o.transport = std::move(t);
        o.config[Frame::AppConfig::kTimeUrl] = "http://time.invalid/rest/api3.do?api=x";
        StartGame(std::move(o));
        ASSERT_TRUE(
            runner->RunUntil([&] { return Reached("GameDataManager.EnterPlayWorld"); }, 10));
        // The reply comes from the network worker in real time while the frames here run on
        // simulated time: on a loaded machine the table can be reached before it lands.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!TimeManager::Instance()->IsNetworkTime() &&
               std::chrono::steady_clock::now() < deadline) {
            // The sleep gives the worker real time to deliver, and the frame lets the game take in
            // what has arrived.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            runner->RunFrames(1);
        }
    }
    // Needs a game that has loaded its record, since the pointer is dereferenced unchecked. Call
    // it again after a restart instead of keeping the reference.
    Economy::PlayerData& Record() { return *Economy::GameDataManager::Instance().mPlayerData; }
    // Reads the file as it is on disk, so a change made to the record in memory shows here only
    // after a save.
    std::string Stored() { return Platform::DataFolder(dir.path()).ReadText("PlayerData.dat"); }
};

TEST_F(PlayClockTest, MidnightStartsTheNewDayOnceAndTheNextStartThatDayDoesNotResetAgain) {
    // The device and the service agree on 23:59:50 at the start.
    dates.SetNow(kBeforeMidnight - 8000);
    Play(kBeforeMidnight - 8000);
    ASSERT_TRUE(TimeManager::Instance()->IsNetworkTime());
    auto& tasks = Economy::TaskDataManager::Instance();
    EXPECT_EQ(tasks.GetLoginPrograss(), 0);
    // Ten seconds before midnight: past it with two to spare (once, the start's own pauses
    // gave the margin).
    runner->RunFor(12);
    // The fake date did not move with the twelve seconds of frames, so it is brought past midnight
    // by hand.
    dates.SetNow(kBeforeMidnight + 60000);
    EXPECT_EQ(tasks.GetLoginPrograss(), 1);
    EXPECT_GT(Record().mOnlineTimeAll, 0);
    // The value stands for progress that a second reset on the same day would wipe out; the game
    // after the restart must read it back unchanged.
    Record().mDialyProgress = 2;  // earned after midnight
    runner->engine().OnWindowClose();
    runner->RunFrames(1);
    Restart();

    // 00:59:58 of the day that has already begun, so this start must not count as another new day.
    Play(kBeforeMidnight + 3600000);
    EXPECT_EQ(Record().mDialyProgress, 2);
    EXPECT_EQ(Economy::TaskDataManager::Instance().GetLoginPrograss(), 1);
}

TEST_F(PlayClockTest, ALongBackgroundWritesTheRecordAtMostOnce) {
    Play(kMarchFirst + 10000);  // 10:00:10
    Platform::DataFolder folder(dir.path());
    runner->RunFor(1);
    Record().mGold = 5;
    // Taken after the gold was changed in memory, so the comparisons below show whether a save
    // took place in between.
    const std::string before = Stored();
    runner->RunLongFrame(8 * 3600.0);  // to 18:00:11: minute 0 is no save minute
    EXPECT_EQ(Stored(), before);
    runner->RunLongFrame(2 * 60.0 + 10);  // 18:02:21, minute 2 once
    EXPECT_NE(Stored(), before);
    EXPECT_NE(Stored().find("\"mGold\":5"), std::string::npos);
}

// Starts without a time address or transport of the test's own, and the clock still counts, from
// the device's time.
TEST_F(PlayClockTest, WithoutAServiceTheClockCountsPlayTimeFromTheDevicesTime) {
    dates.SetNow(kMarchFirst + 10000);
    StartGame();
    ASSERT_TRUE(runner->RunUntil([&] { return Reached("GameDataManager.EnterPlayWorld"); }, 10));
    ASSERT_TRUE(TimeManager::Instance()->IsNetworkTime());
    EXPECT_NEAR(static_cast<double>(TimeManager::Instance()->NowMillis()),
                static_cast<double>(kMarchFirst + 10000), 2000);
    const std::int64_t before = Record().mOnlineTimeAll;
    runner->RunFor(5);
    // Five seconds of frames must add at least four: the run may begin and end between two whole
    // seconds.
    EXPECT_GE(Record().mOnlineTimeAll - before, 4) << "seconds of play counted";
}

// An unreachable time service stopped play time from being counted, so the play-time gifts
// never moved: without a reply the clock counts on the monotonic clock.
TEST_F(PlayClockTest, AnUnreachableServiceLeavesPlayTimeCountedFromTheDevicesTime) {
    struct Case {
        const char* name;
        bool ok;
        const char* body;
    };
    const Case cases[] = {
        {"the request fails", false, ""},
        {"the reply holds no time", true, R"({"data":{}})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dates.SetNow(kMarchFirst + 10000);
        Platform::HttpResponse reply;
        reply.ok = c.ok;
        reply.status = c.ok ? 200 : 0;
        reply.body = c.body;
        auto o = Options();
        o.transport = std::make_unique<PlatformTest::FakeHttpTransport>(reply);
        o.config[Frame::AppConfig::kTimeUrl] = "http://time.invalid/rest/api3.do?api=x";
        StartGame(std::move(o));
        ASSERT_TRUE(
            runner->RunUntil([&] { return Reached("GameDataManager.EnterPlayWorld"); }, 10));
        // The play world can be reached before the worker has delivered the failed answer, so
        // frames go on until the clock counts.
        ASSERT_TRUE(FramesUntil([] { return TimeManager::Instance()->IsNetworkTime(); }))
            << "the clock never started counting";
        // The waits above run frames over which the clock may already count, hence a tolerance of
        // a minute.
        EXPECT_NEAR(static_cast<double>(TimeManager::Instance()->NowMillis()),
                    static_cast<double>(kMarchFirst + 10000), 60000);
        const std::int64_t before = Record().mOnlineTimeAll;
        runner->RunFor(5);
        EXPECT_GE(Record().mOnlineTimeAll - before, 4) << "seconds of play counted";
        Restart();
    }
}

// A transport whose request never ends until it is aborted (the client's end).
class HangingHttpTransport final : public Platform::IHttpTransport {
public:
    // Waiting on the flag and not on the bare signal covers spurious wake-ups and an Abort that
    // came first: abort_ stays true, so a later Get returns at once with an empty response.
    Platform::HttpResponse Get(const std::string&, double) override {
        std::unique_lock lock(mutex_);
        aborted_.wait(lock, [this] { return abort_; });
        return {};
    }
    bool CanConnect(const std::string&, double) override { return true; }
    void Abort() override {
        std::lock_guard lock(mutex_);
        // Set under the mutex; otherwise a Get that has just tested the flag but does not wait yet
        // could miss the notification and block for good.
        abort_ = true;
        aborted_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable aborted_;
    bool abort_ = false;
};

// With the request still open the save follows the device's minute: crossing into 10:02 writes the
// record, crossing into 10:03 does not.
TEST_F(PlayClockTest, WithoutNetworkTimeThePeriodicSaveRunsOnTheDevicesMinute) {
    dates.SetLocalNow({2026, 3, 1, 10, 1, 50});
    // A service that has not answered yet: the clock is on the device's time.
    auto o = Options();
    o.transport = std::make_unique<HangingHttpTransport>();
    o.config[Frame::AppConfig::kTimeUrl] = "http://time.invalid/rest/api3.do?api=x";
    StartGame(std::move(o));
    ASSERT_TRUE(runner->RunUntil([&] { return Reached("GameDataManager.EnterPlayWorld"); }, 10));
    // The precondition of the whole test: if the clock counted already, the save would not prove
    // anything about the device's minute.
    ASSERT_FALSE(TimeManager::Instance()->IsNetworkTime());
    Record().mGold = 9;
    dates.SetLocalNow({2026, 3, 1, 10, 2, 0});
    runner->RunFrames(1);
    EXPECT_NE(Stored().find("\"mGold\":9"), std::string::npos);
    Record().mGold = 10;
    dates.SetLocalNow({2026, 3, 1, 10, 3, 0});
    runner->RunFrames(1);
    EXPECT_EQ(Stored().find("\"mGold\":10"), std::string::npos);  // minute 3: no save
}

}  // namespace

namespace {

// Printable text passes unchanged. Control bytes, bytes such as 0xff and the backslash itself
// become \x and two hex digits; escaping the backslash keeps a literal \x0a in a reply distinct
// from an escaped line break. Only the first 200 characters of a long reply are shown, followed by
// its full size, here 1 << 16 = 65536.
TEST(ReplyExcerptTest, TheLogShowsABoundedEscapedExcerptOfAReply) {
    using Services::MyNetWorkManager;
    EXPECT_EQ(MyNetWorkManager::Excerpt(R"({"data":{"t":1}})"), R"({"data":{"t":1}})");
    EXPECT_EQ(MyNetWorkManager::Excerpt("a\nb\x1b[2J\\\xff"), "a\\x0ab\\x1b[2J\\x5c\\xff");
    const std::string endless(1 << 16, 'z');
    EXPECT_EQ(MyNetWorkManager::Excerpt(endless), std::string(200, 'z') + "... (65536 bytes)");
}

}  // namespace
