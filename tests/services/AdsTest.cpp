#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "LogCapture.h"
#include "economy/TaskDataManager.h"
#include "platform/sdk/LocalRewardedVideo.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "services/LanternTrackerCallbacks.h"
#include "services/MyMeridian.h"
#include "services/SDKManager.h"

using namespace FrameTest;
using Services::LanternTrackerCallbacks;
using Services::SDKManager;

namespace {

// The base for both kinds of ad. A test has to call Play, or Start in the derived fixture, before
// anything else here, because the ad service is reached through the running game.
class AdsTest : public GameFixture {
protected:
    std::vector<std::string> outcome;
    void Play(const std::string& rewardedVideo, const std::string& status = "") {
        auto o = Options();
        o.config[Frame::AppConfig::kRewardedVideo] = rewardedVideo;
        o.config[Frame::AppConfig::kAdsAppKey] = "0a1b2c3d";
        // The key is set only for a status that was given, so a test can also run with none
        // configured by it.
        if (!status.empty()) o.config[Frame::AppConfig::kInstallStatus] = status;
        StartGame(std::move(o));
        ASSERT_TRUE(
            runner->RunUntil([&] { return Reached("GameDataManager.EnterPlayWorld"); }, 10));
    }
    // Both actions append to the same list with the id in the text, so one comparison shows which
    // action ran, for which request, in what order and how often.
    void Request(const std::string& id) {
        SDKManager::Instance()->PlayRewardVideo(
            id, [this, id] { outcome.push_back("finish " + id); },
            [this, id] { outcome.push_back("error " + id); });
    }
    // The cast is not checked at run time: it holds only while the game runs with the local
    // provider.
    Platform::LocalRewardedVideo& Video() {
        return static_cast<Platform::LocalRewardedVideo&>(
            SDKManager::Instance()->myMeridian()->provider());
    }
    // Reads the file anew at each call and returns all that was logged so far, so a search also
    // finds events from earlier in the same test.
    std::string Analytics() { return Platform::DataFolder(dir.path()).ReadText("analytics.log"); }
};

TEST_F(AdsTest, NoVideoFailsAtOnceInsideTheRequest) {
    Play("none");
    Request("Claim10");
    // No frame runs between the request and this check, so the failure must arrive before
    // PlayRewardVideo returns. The two seconds after it show that no second answer follows.
    EXPECT_THAT(outcome, ::testing::ElementsAre("error Claim10"));
    runner->RunFor(2);
    EXPECT_EQ(outcome.size(), 1u);
}

TEST_F(AdsTest, AWatchedVideoPaysFourTenthsAfterTheCloseAndReportsOnce) {
    Play("available");
    Request("ChangeSkin");
    // The video ends at seconds(), so this stops 0.2 s after the close, too early for the answer.
    // Another 0.4 s makes 0.6 s, past the 0.4 s wait, and the last 2 s would reveal a repeated
    // answer.
    runner->RunFor(Video().seconds() + 0.2);
    EXPECT_TRUE(outcome.empty());  // closed, but the hand-over waits
    runner->RunFor(0.4);
    EXPECT_THAT(outcome, ::testing::ElementsAre("finish ChangeSkin"));
    runner->RunFor(2);
    EXPECT_EQ(outcome.size(), 1u);
    EXPECT_NE(Analytics().find("{\"event\":\"solitaire_ads\",\"params\":{\"ChangeSkin\":\"1\"}}"),
              std::string::npos);
}

TEST_F(AdsTest, AClosedOrFailedVideoEndsInTheFailureActionExactlyOnce) {
    Play("available");
    Request("FlyGift");
    runner->RunFor(1);
    Video().Cancel();  // closed before the reward
    // Half a second is enough for the 0.4 s hand-over. The reward event must be missing from
    // analytics too, since it is written only for a video watched to the end.
    runner->RunFor(0.5);
    EXPECT_THAT(outcome, ::testing::ElementsAre("error FlyGift"));
    EXPECT_EQ(Analytics().find("solitaire_ads"), std::string::npos);
}

TEST_F(AdsTest, ASecondRequestWhileAVideoPlaysChangesNothingAndTheFirstKeepsItsReward) {
    Play("available");
    Request("LuckPanelAdd");
    runner->RunFor(1);
    // The second request is dropped without either action being called, so a caller cannot count
    // on an answer while another video plays. The first one keeps its own actions and is paid as
    // usual.
    Request("BuyUndo");
    runner->RunFor(0.5);
    EXPECT_TRUE(outcome.empty()) << "the second request was answered";
    runner->RunFor(Video().seconds());
    EXPECT_THAT(outcome, ::testing::ElementsAre("finish LuckPanelAdd"));
    // Once the first has had its answer, the next request plays again.
    outcome.clear();
    Request("BuyUndo");
    runner->RunFor(Video().seconds() + 1);
    EXPECT_THAT(outcome, ::testing::ElementsAre("finish BuyUndo"));
}

TEST_F(AdsTest, TheInstallsAttributionDecidesCashModeAndIsRemembered) {
    struct Case {
        const char* status;
        bool cash;
    };
    // The order of the rows matters. Cash mode, once on, is remembered across Restart, so the rows
    // expecting false must come before the first one expecting true.
    const Case cases[] = {
        {"", false}, {"ORGANIC", false}, {"Non-organic", true}, {"campaign-7f3e9a", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        PlatformTest::LogCapture statusLog;
        Play("none", c.status);
        // The install status is a setting: the log says what it means, never what it is.
        for (const auto& line : statusLog.lines())
            EXPECT_EQ(line.find("7f3e9a"), std::string::npos) << line;
        // The same decision is read in three places: the static flag, the stored preference, which
        // exists only in cash mode, and the task data that shows money.
        EXPECT_EQ(LanternTrackerCallbacks::cashMode, c.cash);
        EXPECT_EQ(game->context().prefs->HasKey("sdk_yunkong"), c.cash);
        EXPECT_EQ(Economy::TaskDataManager::showMoney(), c.cash);
        Restart();
    }
    PlatformTest::LogCapture log;
    // "Organic" alone would mean no cash mode, as the second row showed; the stored preference
    // outweighs it.
    Play("none", "Organic");  // remembered from the non-organic run
    EXPECT_TRUE(LanternTrackerCallbacks::cashMode);
    EXPECT_TRUE(log.Contains("SetCashType:true"));
    // The ad key is a setting and stays out of the log.
    for (const auto& line : log.lines())
        EXPECT_EQ(line.find("0a1b2c3d"), std::string::npos) << line;
}

// Interstitials: the same hand-over as the videos, their success is closing one that showed.
class InterstitialTest : public AdsTest {
protected:
    void Start(const std::string& interstitial) {
        auto o = Options();
        o.config[Frame::AppConfig::kInterstitial] = interstitial;
        StartGame(std::move(o));
        ASSERT_TRUE(
            runner->RunUntil([&] { return Reached("GameDataManager.EnterPlayWorld"); }, 10));
    }
    void Ask(const std::string& id) {
        SDKManager::Instance()->PlayInterstitial(
            id, [this, id] { outcome.push_back("finish " + id); },
            [this, id] { outcome.push_back("error " + id); });
    }
    // interstitial() gives a pointer, unlike provider(), and is dereferenced unchecked, so this is
    // for use only after Start("available").
    Platform::LocalRewardedVideo& Ad() {
        return static_cast<Platform::LocalRewardedVideo&>(
            *SDKManager::Instance()->myMeridian()->interstitial());
    }
};

TEST_F(InterstitialTest, NoneReadyFailsAtOnceInsideTheRequest) {
    Start("none");
    Ask("BetweenDeals");
    EXPECT_THAT(outcome, ::testing::ElementsAre("error BetweenDeals"));
    runner->RunFor(2);
    EXPECT_EQ(outcome.size(), 1u);
}

// For an interstitial, closing early is a success: the same Cancel that gives "error" for a
// rewarded video gives "finish" here.
TEST_F(InterstitialTest, OneShownToItsEndOrClosedEarlySucceedsFourTenthsAfterTheClose) {
    Start("available");
    Ask("BetweenDeals");
    runner->RunFor(Ad().seconds() + 0.2);
    EXPECT_TRUE(outcome.empty());
    runner->RunFor(0.4);
    EXPECT_THAT(outcome, ::testing::ElementsAre("finish BetweenDeals"));

    outcome.clear();
    Ask("Again");
    runner->RunFor(1);
    Ad().Cancel();  // the player closes it: an interstitial has nothing more to earn
    runner->RunFor(0.5);
    EXPECT_THAT(outcome, ::testing::ElementsAre("finish Again"));

    // A show that fails hands over the failure, as a video's does.
    outcome.clear();
    Ask("First");
    // Here the second request is answered with a failure, where a second rewarded video is
    // ignored. The list still holds only that one entry after the first ad has run out, so the
    // first request gets no answer of its own.
    Ask("Second");  // the first is still showing
    runner->RunFor(0.5);
    EXPECT_THAT(outcome, ::testing::ElementsAre("error Second"));
    runner->RunFor(Ad().seconds() + 1);
    EXPECT_THAT(outcome, ::testing::ElementsAre("error Second"));
    EXPECT_EQ(Analytics().find("solitaire_ads"), std::string::npos)
        << "interstitials are not rewarded videos";
}

// A provider that shows at once and reports an impression with revenue.
class PaidProvider : public Platform::IRewardedVideo {
public:
    Listener listener;
    void Init(const std::string&, Listener l) override { listener = std::move(l); }
    bool IsAvailable() const override { return true; }
    // All three reports are made inside Show, in the order impression, reward, close, so the video
    // is already over when the request returns. The listener must have come in through Init before
    // that.
    void Show(const std::string&) override {
        listener.impression(R"({"network":"test"})", 0.0125);
        listener.rewarded();
        listener.closed();
    }
    void Load(const std::string&) override {}
};

TEST_F(AdsTest, EveryImpressionIsKeptAndSentToAnalytics) {
    Play("available");
    Request("ChangeSkin");
    Services::MyMeridian& ads = *SDKManager::Instance()->myMeridian();
    // No frame has run since the request, so the impression is reported as the video starts, not
    // when it ends.
    EXPECT_EQ(ads.impressionDataStr(), R"({"network":"local","placement":"ChangeSkin"})");
    EXPECT_FALSE(ads.revenue()) << "the stand-in earns nothing";
    // The provider's data is itself JSON and is stored as a string value, which is why its quotes
    // appear escaped in the log.
    EXPECT_NE(Analytics().find(R"({"event":"ad_impression","params":{"data":"{\"network\":)"
                               R"(\"local\",\"placement\":\"ChangeSkin\"}"}})"),
              std::string::npos)
        << Analytics();

    // A second wrapper beside the game's own, owning its provider. It is a local of this test, and
    // InitDataM has to come before the first request so that the provider has its listener.
    Services::MyMeridian paid(*SDKManager::Instance(), std::make_unique<PaidProvider>());
    paid.InitDataM("");
    paid.PlayRewardAD(
        "Multiple", [] {}, [] {});
    EXPECT_EQ(paid.impressionDataStr(), R"({"network":"test"})");
    ASSERT_TRUE(paid.revenue());
    EXPECT_DOUBLE_EQ(*paid.revenue(), 0.0125);
    // The log holds revenue as text with six decimals, so 0.0125 becomes "0.012500".
    EXPECT_NE(Analytics().find(R"("revenue":"0.012500")"), std::string::npos) << Analytics();
    runner->RunFor(0.5);  // its hand-over, before the wrapper goes
}

}  // namespace
