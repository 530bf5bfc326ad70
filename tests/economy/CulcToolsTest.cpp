/*
 * Checks the arithmetic and the fixed data behind the rewards: how much cash or gold a draw gives,
 * how amounts and times are written, and what each reward source offers. CulcCash is tried first
 * with a given factor, where the result is exact, and then with its own random factor, where only
 * bounds can be checked. All draws come from one shared generator, so the tests that repeat random
 * draws seed it first to make a failure repeatable. The functions are called directly and need no
 * booted game.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "economy/CulcTools.h"
#include "economy/RewardCatalogue.h"
#include "economy/RewardTexts.h"

using namespace Economy;

namespace {

// Whether `v` is a whole number of `unit`s (up to float error).
bool MultipleOf(float v, double unit) {
    // The quotient is compared with the nearest whole number because a float amount divided by its
    // unit may land just below or above it. The tolerance counts in units: 1e-3 of a cent when the
    // unit is 0.01.
    const double n = v / unit;
    return std::abs(n - std::round(n)) < 1e-3;
}

TEST(CulcCash, BandsFollowTheLowerBounds) {
    // A bound belongs to the band it opens: 79.99 is still band 0 and 80 is band 1. The bands get
    // narrower towards the top, and the last one, from 199.8, has no upper end.
    const std::pair<float, int> cases[] = {
        {0, 0},   {49.9f, 0}, {79.99f, 0},  {80, 1},      {109.9f, 1}, {110, 2},
        {140, 3}, {160, 4},   {180, 5},     {190, 6},     {194, 7},    {196, 8},
        {198, 9}, {199, 10},  {199.7f, 10}, {199.8f, 11}, {250, 11},
    };
    for (const auto& [cash, band] : cases)
        EXPECT_EQ(CulcTools::Band(cash), band) << cash;
}

TEST(CulcCash, TheDrawsEndsGiveTheBandsBoundsInWholeCentsBelow194AndTenthsAbove) {
    struct Case {
        float cash, r, expected;
    };
    // The factor scales the band's amount and the result is cut, not rounded. At 10, factors 0.5
    // and 1.5 give 0.75 and 2.25, both from 1.5. At 199.797 the small draw of 0.001 is given,
    // since 199.798 is below the ceiling; the large one is three times as big and would reach
    // 199.8, so it becomes 0 instead of being trimmed to fit.
    const Case cases[] =
        {
            {10, 0.5f, 0.75f},        {10, 1.5f, 2.25f},
            {100, 1.0f, 1.3f},        {150, 0.5f, 0.25f},
            {193.9f, 1.5f, 0.04f},  // 0.03 x 1.5 = 0.045: whole cents only
            {195, 0.5f, 0.005f},      {195, 1.5f, 0.015f},
            {199.797f, 1.5f, 0.0f},  // would reach 199.8
            {199.797f, 0.5f, 0.001f}, {199.8f, 1.5f, 0.0f},
        };
    // The smallest step is 0.001, so a tolerance of 1e-6 still catches a result that is one step
    // off.
    for (const Case& c : cases)
        EXPECT_NEAR(CulcTools::CulcCash(c.cash, c.r), c.expected, 1e-6) << c.cash << " r " << c.r;
}

TEST(CulcCash, ManyDrawsStayInTheirBandAndNeverReachTheCeiling) {
    CulcTools::Rng().seed(7);
    for (int i = 0; i < 4000; ++i) {
        const float at10 = CulcTools::CulcCash(10);
        EXPECT_TRUE(at10 >= 0.75f && at10 <= 2.25f && MultipleOf(at10, 0.01)) << at10;
        const float at195 = CulcTools::CulcCash(195);
        // 0.005 and 0.015 have no exact float form, so the bounds get a little slack that is far
        // smaller than one step.
        EXPECT_TRUE(at195 >= 0.005f - 1e-6f && at195 <= 0.015f + 1e-6f && MultipleOf(at195, 0.001))
            << at195;
        // Only 0.01 is left below the ceiling here, so a draw must either fit under it or be 0.
        const float near = CulcTools::CulcCash(199.79f);
        EXPECT_TRUE(near == 0 || 199.79f + near < 199.8f) << near;
    }
    // A player collecting every random reward from nothing creeps towards the line and stops.
    float balance = 0;
    // Each draw depends on the balance the earlier ones built up, so this walks through the bands
    // in turn instead of testing one at a time.
    for (int i = 0; i < 20000; ++i) {
        balance += CulcTools::CulcCash(balance);
        ASSERT_LT(balance, CulcTools::kCashCeiling);
    }
    // The lower limit matters as much as the ceiling: amounts cut to 0 too early would leave the
    // balance stuck in a lower band and still pass the check above.
    EXPECT_GT(balance, 199);
}

TEST(CulcCash, TheFactorCoversBothEndsOfItsRange) {
    CulcTools::Rng().seed(1);
    // Both start outside the range on the wrong side, so the first draw replaces them.
    float lo = 2, hi = 0;
    for (int i = 0; i < 20000; ++i) {
        const float r = CulcTools::RandomFactor();
        ASSERT_GE(r, 0.5f);
        ASSERT_LE(r, 1.5f);
        lo = std::min(lo, r), hi = std::max(hi, r);
    }
    // If the draws are spread evenly, about 200 of the 20000 fall in the last hundredth at each
    // end, so missing one means the range is too narrow.
    EXPECT_LT(lo, 0.51f);
    EXPECT_GT(hi, 1.49f);
    // Gold is 50 coins times the factor, cut to whole coins.
    EXPECT_EQ(CulcTools::RandomGold(0.5f), 25);
    EXPECT_EQ(CulcTools::RandomGold(1.5f), 75);
    EXPECT_EQ(CulcTools::RandomGold(0.919f), 45);  // 45.95 truncated
}

TEST(RewardTexts, AmountsAndClockTimes) {
    EXPECT_EQ(RewardValueText(ResourceType::MONEY, 1.23f), "$1.23");
    EXPECT_EQ(RewardValueText(ResourceType::MONEY, 0.015f), "$0.015");
    EXPECT_EQ(RewardValueText(ResourceType::GOLD, 300), "+300");
    EXPECT_EQ(RewardValueText(ResourceType::Undo, 3), "+3");
    // Hours are not wrapped at a day: 360000 seconds are 100 hours. A time already past shows as
    // zero, and 3723 splits into 3600 + 2 x 60 + 3.
    const std::pair<long long, const char*> clock[] = {
        {0, "00:00:00"},     {59, "00:00:59"}, {61, "00:01:01"},      {3723, "01:02:03"},
        {86399, "23:59:59"}, {-5, "00:00:00"}, {360000, "100:00:00"},
    };
    for (const auto& [s, text] : clock)
        EXPECT_EQ(ClockText(s), text) << s;
}

TEST(RewardCatalogue, EverySourceOffersWhatItShould) {
    struct Case {
        const char* source;
        RewardOffer offer;
        const char* title;
        eShowRewardType type;
        ResourceType kind;
        const char* video;
        bool refresh;
    };
    using T = eShowRewardType;
    using R = ResourceType;
    namespace C = RewardCatalogue;
    // Some sources return an optional, and the star is valid only because these arguments have an
    // offer. Each cash row is OnlyPlayAD, so cash cannot be taken without the video, while gold
    // offers a plain take as well.
    const Case cases[] = {
        {"daily gold", *C::DailyTask(R::GOLD, 100), "Surprise", T::GetAndADMultiple, R::GOLD,
         "Multiple_DailyTask", true},
        {"daily cash", *C::DailyTask(R::MONEY, 1), "Surprise", T::OnlyPlayAD, R::MONEY, "", true},
        {"achievement gold", *C::AchievementTask(R::GOLD, 100), "Surprise", T::GetAndADMultiple,
         R::GOLD, "Multiple_AchievementTask", true},
        {"login", C::LoginGift(20), "Surprise", T::GetAndADMultiple, R::GOLD, "", true},
        {"online", C::OnlineGift(20), "Surprise", T::GetAndADMultiple, R::GOLD, "", true},
        {"next login", C::NextLoginGift(), "Surprise", T::OnlyPlayAD, R::MONEY, "Claim10", false},
        {"offline", C::OfflineGift(50), "Offline", T::GetAndADMultiple, R::GOLD, "GetOffLineGift",
         true},
        {"box 3", *C::DailyBox(3, 0), "Surprise", T::GetAndADMultiple, R::GOLD, "WinningTimeBonus",
         true},
        {"box 10", *C::DailyBox(10, 0), "Surprise", T::OnlyPlayAD, R::MONEY, "WinningTimeBonus",
         true},
        {"win count", C::WinCountReached(), "Surprise", T::GetAndADMultiple, R::GOLD,
         "WinningTimeBonus", false},
        {"undo shop", C::UndoShop(), "Undo Shop", T::PlayADAndBuy, R::Undo, "", false},
        {"buy tips", C::BuyTips(), "Buy Tips", T::OnlyPlayAD, R::Tips, "", false},
        {"gold card", C::GoldCard(), "Surprise", T::GetAndADMultiple, R::GOLD, "", false},
        {"red card", C::RedCard(0), "Surprise", T::OnlyPlayAD, R::MONEY, "", false},
        {"wheel", C::LuckyWheelPrize(R::GOLD, 500), "Surprise", T::OnlyGet, R::GOLD, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(c.offer.title, c.title);
        EXPECT_EQ(c.offer.type, c.type);
        EXPECT_EQ(c.offer.kind, c.kind);
        EXPECT_EQ(c.offer.videoId, c.video);
        EXPECT_EQ(c.offer.refresh, c.refresh);
    }
    EXPECT_EQ(C::UndoShop().costKind, R::GOLD);
    EXPECT_EQ(C::UndoShop().cost, 1500);
    EXPECT_EQ(C::UndoShop().amount, 3);
    EXPECT_EQ(C::NextLoginGift().amount, 10);
    EXPECT_EQ(C::DailyBox(7, 0)->amount, 300);
    // No box stands at 4 wins and no daily task pays in undos, so both give an empty optional that
    // a caller must test before use.
    EXPECT_FALSE(C::DailyBox(4, 0).has_value());
    EXPECT_FALSE(C::DailyTask(R::Undo, 3).has_value());
}

TEST(RewardCatalogue, TheGiftBoxGivesCashOnlyInCashModeAboutHalfTheTime) {
    CulcTools::Rng().seed(3);
    int cash = 0;
    for (int i = 0; i < 2000; ++i) {
        // Without cash mode, gold is the only outcome, on every pass and not just on average.
        EXPECT_EQ(RewardCatalogue::FlyGift(false, 0).kind, ResourceType::GOLD);
        const RewardOffer o = RewardCatalogue::FlyGift(true, 0);
        EXPECT_EQ(o.title, "Special Gift");
        EXPECT_EQ(o.videoId, "FlyGift");
        if (o.kind == ResourceType::MONEY) {
            ++cash;
            EXPECT_EQ(o.type, eShowRewardType::OnlyPlayAD);
        } else {
            EXPECT_EQ(o.type, eShowRewardType::GetAndADMultiple);
            EXPECT_TRUE(o.amount >= 25 && o.amount <= 75);
        }
    }
    // 2000 even draws give about 1000 with a standard deviation near 22, so 150 either way leaves
    // wide room for chance but catches a clearly uneven split.
    EXPECT_GT(cash, 850);
    EXPECT_LT(cash, 1150);
}

}  // namespace
