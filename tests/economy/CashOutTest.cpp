// The cash-out screens in the running game: the rows by country from the shipped table, the
// shortfall text, and answers that tell the truth about a game without a payout service.
#include <gtest/gtest.h>

#include "RewardFixture.h"
#include "economy/CashDropDownItem.h"
#include "economy/CashOutItem.h"
#include "economy/DrawCashToMoneyScreen.h"
#include "economy/DrawGoldToMoneyScreen.h"
#include "economy/TableDataManager.h"
#include "frame/windows/DialogWindowScreen.h"
#include "platform/ui/Dropdown.h"

namespace EconomyTest {
namespace {

using Economy::CashOutItem;
using Services::CashOutData;

// A payout service that records what it was asked.
class RecordingPayout : public Services::IPayoutService {
public:
    // Counts the calls, while amount keeps just the latest one, so a test can tell "asked once"
    // from "not asked again".
    int requests = 0;
    float amount = 0;
    Services::CashOutAnswer Request(const CashOutData&, std::int64_t, std::int32_t, std::int32_t,
                                    float a) override {
        ++requests;
        amount = a;
        return {true, "Request received."};
    }
};

// Fixture with just enough of a dialog to read the answers the screens give. Open must run first
// in every test that uses it: head, info and the row template do not exist before it.
class CashOutTest : public RewardFixture {
protected:
    Platform::UI::Text* head = nullptr;
    Platform::UI::Text* info = nullptr;

    void Open() {
        Boot(false);
        Platform::GameObject& dialog = Window("Dialog");
        auto& screen = dialog.AddComponent<Frame::DialogWindowScreen>();
        head = &Window("Head", &dialog).AddComponent<Platform::UI::Text>();
        info = &Window("Info", &dialog).AddComponent<Platform::UI::Text>();
        screen.headText = Platform::Handle<Platform::UI::Text>(head);
        screen.infoText = Platform::Handle<Platform::UI::Text>(info);
        popUps->dialogScreen = dialog.handle();
        // The template stands in for the shipped row and carries only the cash text. It is
        // registered by name outside the fixture, so the destructor has to take it out again.
        Frame::UITemplates::Register("Element/TestCashOutRow", [](Platform::GameObject& o) {
            auto& row = o.AddComponent<CashOutItem>();
            row.cashText =
                Platform::Handle<Platform::UI::Text>(&Platform::UI::CreateRect(o, "Cash")
                                                          .gameObject()
                                                          .AddComponent<Platform::UI::Text>());
        });
    }
    ~CashOutTest() override {
        Frame::UITemplates::Unregister("Element/TestCashOutRow");
        // The payout service belongs to a test's body, so the hub must not keep the pointer for a
        // later test. The hub itself may be absent here, hence the check.
        if (auto* sdk = Services::SDKManager::Instance()) sdk->SetPayoutService(nullptr);
    }
    Services::SDKManager& Sdk() { return *Services::SDKManager::Instance(); }
    // The dialog's text once it opened; empty when none is open.
    std::string Dialog() {
        // Title and text are joined, so one comparison such as "Tips!: Request received." checks
        // both.
        return popUps->dialogScreen->activeSelf() ? head->text + ": " + info->text : "";
    }
    // Both the dialog and the screen under it are open after a withdrawal, so windows are closed
    // one by one until none is left and the next case starts from an empty stack.
    void CloseAll() {
        while (OpenWindows() > 0) {
            popUps->Close();
            runner->RunFrames(1);
        }
    }
};

TEST_F(CashOutTest, TheWithdrawalSaysBelowTwoHundredOnlyBelowItAndNeverClaimsAPayout) {
    Open();
    Platform::GameObject& w = Window("DrawCashToMoneyScreen");
    auto& screen = w.AddComponent<Economy::DrawCashToMoneyScreen>();
    auto& balance = Window("Balance", &w).AddComponent<Platform::UI::Text>();
    screen.balanceText = Platform::Handle<Platform::UI::Text>(&balance);
    popUps->DrawCashToMoneyScreen = w.handle();

    // 199.99 and 200 stand on either side of the line. The balance texts also show that trailing
    // zeros are dropped: 250.5 reads "$250.5", not "$250.50".
    const struct {
        float cash;
        const char* balance;
        const char* answer;
    } cases[] = {
        {150.0f, "$150", "You have less than $200!"},
        {199.99f, "$199.99", "You have less than $200!"},
        {200.0f, "$200", Services::SDKManager::kCashOutUnavailable},
        {250.5f, "$250.5", Services::SDKManager::kCashOutUnavailable},
    };
    for (const auto& c : cases) {
        // The cash changes while the screen is closed and the same screen is used for every case,
        // so the new balance can only appear if opening refreshes the text.
        Player().mCash = c.cash;
        popUps->ShowDrawCashToMoneyScreen();
        runner->RunFrames(1);
        EXPECT_EQ(balance.text, c.balance);
        screen.OnDrawMoneyBtnTrigger();
        EXPECT_EQ(Dialog(), std::string("Tips!: ") + c.answer) << c.cash;
        EXPECT_FLOAT_EQ(Player().mCash, c.cash) << "nothing is paid out";
        CloseAll();
    }

    // A payout service, once a build has one, hears the request and its answer is shown.
    RecordingPayout payout;
    Sdk().SetPayoutService(&payout);
    Player().mCash = 210;
    popUps->ShowDrawCashToMoneyScreen();
    screen.OnDrawMoneyBtnTrigger();
    EXPECT_EQ(payout.requests, 1);
    // The whole balance is requested, 210, not the 200 that opens the way.
    EXPECT_FLOAT_EQ(payout.amount, 210);
    EXPECT_EQ(Dialog(), "Tips!: Request received.");
    CloseAll();
    Player().mCash = 120;
    popUps->ShowDrawCashToMoneyScreen();
    screen.OnDrawMoneyBtnTrigger();
    // The count staying at 1 shows that 120 is turned down before the payout service is reached.
    EXPECT_EQ(payout.requests, 1) << "below the line nothing is asked";
}

TEST_F(CashOutTest, ACoinRowNamesTheShortfallOrAsksTheSeamWhenThereAreCoinsEnough) {
    Open();
    Platform::GameObject& o = Window("Row", popUpRoot);
    auto& row = o.AddComponent<CashOutItem>();
    // 10000 is the row's price in coins. With 2000 in hand the shortfall is 10000 - 2000 = 8000,
    // with 9999 it is 1, and from 10000 on there is none, so the payout answer is given instead.
    row.Init({0, "United States", "USD", 200, 10000, 20, 7});
    const struct {
        std::int64_t gold;
        std::string tip;
    } cases[] = {
        {2000, "You need 8000 coins to cash out."},
        {9999, "You need 1 coins to cash out."},
        {10000, Services::SDKManager::kCashOutUnavailable},
        {12000, Services::SDKManager::kCashOutUnavailable},
    };
    // Init ran once, before the loop, so the row has to read the player's coins at each press.
    for (const auto& c : cases) {
        Player().mGold = c.gold;
        row.OnBuyBtnTrigger();
        EXPECT_EQ(Tip(), c.tip) << c.gold;
        EXPECT_EQ(Player().mGold, c.gold) << "no coins change hands";
    }
    // 3000000000 is above 2147483647, the largest 32-bit signed number, so the amount must stay 64
    // bits wide all the way into the text.
    EXPECT_EQ(CashOutItem::ShortfallText(3000000000LL), "You need 3000000000 coins to cash out.");
}

TEST_F(CashOutTest, TheCoinScreenGroupsTheTableRowsByCountryAndShowsOneCountryAtATime) {
    Open();
    auto& rows = Economy::TableDataManager::mCashoutSettingTableData;
    // Three rows are the least that can show both things tested here: two rows sharing a country
    // and one of another country to switch to.
    ASSERT_GE(rows.size(), 3u) << "the shipped table is loaded at start-up";
    Platform::GameObject& w = Window("DrawGoldToMoneyScreen");
    auto& screen = w.AddComponent<Economy::DrawGoldToMoneyScreen>();
    Platform::GameObject& list = Window("Rows", &w);
    screen.container = list.handle();
    screen.itemTemplate = "Element/TestCashOutRow";
    auto& drop = Window("Dropdown", &w).AddComponent<Platform::UI::Dropdown>();
    screen.dropdown = Platform::Handle<Platform::UI::Dropdown>(&drop);
    popUps->DrawGoldToMoneyScreen = w.handle();
    popUps->ShowDrawGoldToMoneyScreen();
    runner->RunFrames(2);

    // Every row of the table, in table order, once each, however often the screen opens.
    popUps->Close();
    runner->RunFrames(1);
    // The second opening is the point: a screen that added its rows again would leave twice as
    // many options and items as the table has rows.
    popUps->ShowDrawGoldToMoneyScreen();
    runner->RunFrames(2);
    ASSERT_EQ(Sdk().mCashOutDataList.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(Sdk().mCashOutDataList[i], rows[i].GetCashOutData());
    ASSERT_EQ(screen.items().size(), rows.size());

    // One drop-down entry per country, in option order; the two USD rows share one.
    std::vector<std::string> keys;
    // Works out the expected entries from the table itself. A key is kept the first time it is
    // met, so a country stands where its first row stands.
    for (auto& r : rows) {
        const std::string key = CashOutItem::CountryKey(r.GetCashOutData());
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
    }
    EXPECT_EQ(drop.options(), keys);
    // Fewer keys than rows proves that some country really has several rows; otherwise the
    // grouping would not be tested.
    EXPECT_LT(keys.size(), rows.size());
    // Rows of other countries stay in items() and are only switched off, so what the player sees
    // is read from the active objects.
    auto shown = [&] {
        std::vector<int> out;
        for (const auto& [index, item] : screen.items())
            if (item->gameObject().activeSelf()) out.push_back(index);
        return out;
    };
    // The table's own answer for a country, as base IDs. It can be compared with shown() directly
    // because both lists follow the table order.
    auto of = [&](const std::string& key) {
        std::vector<int> out;
        for (auto& r : rows)
            if (CashOutItem::CountryKey(r.GetCashOutData()) == key) out.push_back(r.mBaseID);
        return out;
    };
    EXPECT_EQ(shown(), of(keys.front())) << "the first country at first";
    EXPECT_GE(of(keys.front()).size(), 2u);

    // The player opens the list and chooses the last country.
    drop.Show();
    // The entries are looked up only after the list has been shown and had frames to run.
    runner->RunFrames(2);
    const auto entries = drop.ItemObjects();
    ASSERT_EQ(entries.size(), keys.size());
    auto* entry = entries.back()->GetComponent<Economy::CashDropDownItem>();
    ASSERT_NE(entry, nullptr) << "the list's entries send their country";
    EXPECT_EQ(entry->label(), keys.back());
    entry->OnToggle(true);  // the gallery's test taps it; here the entry is switched on
    EXPECT_EQ(shown(), of(keys.back()));

    // Closed, the screen hears no more choices.
    popUps->Close();
    runner->RunFrames(1);
    // The event is static and can be raised without the screen. It names the first country while
    // the last one is showing, so a screen still listening would switch its rows and be caught.
    Economy::DrawGoldToMoneyScreen::OnDropDownTriggerEvent().Invoke(keys.front());
    EXPECT_EQ(shown(), of(keys.back()));
}

// Runs on a hub of its own, without a booted game. The first number of an option is its index: the
// second 0 overwrites the United States entry in place, leaving two options with Brazil still
// second.
TEST(CashOutList, AnOptionOfAListedIndexIsReplacedAndANewOneAppended) {
    Services::SDKManager sdk;
    sdk.AppendCashOutData({0, "United States", "USD", 200, 1000, 0, 0});
    sdk.AppendCashOutData({1, "Brazil", "BRL", 1000, 1000, 0, 0});
    sdk.AppendCashOutData({0, "United States", "USD", 250, 1200, 0, 0});
    ASSERT_EQ(sdk.mCashOutDataList.size(), 2u);
    EXPECT_FLOAT_EQ(sdk.mCashOutDataList[0].mCash, 250);
    EXPECT_EQ(sdk.mCashOutDataList[1].mAbbr, "BRL");
    // This hub was given no payout service, so the request comes back refused with the fixed text,
    // not as a silent success.
    const Services::CashOutAnswer answer = sdk.BuyCashOut(sdk.mCashOutDataList[0], 5000, 3, 2, 250);
    EXPECT_FALSE(answer.accepted);
    EXPECT_EQ(answer.message, Services::SDKManager::kCashOutUnavailable);
}

}  // namespace
}  // namespace EconomyTest
