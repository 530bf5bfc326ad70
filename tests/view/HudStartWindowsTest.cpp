// The windows the display opens by itself as the table starts come one at a time, in order,
// and only once play has begun and nothing else shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "view/HudStartWindows.h"

namespace {

TEST(HudStartWindowsTest, EachWindowWaitsForPlayAndForTheScreenToBeClear) {
    struct Pump {
        bool loading;
        bool showing;
    };
    struct Case {
        const char* what;
        bool entered;
        std::vector<Pump> pumps;
        std::vector<std::string> opened;
        bool waiting;
    };
    const Case cases[] = {
        {"nothing before play begins", false, {{true, false}, {true, false}}, {}, true},
        {"one a pump once play began", true, {{true, false}}, {"guide"}, true},
        {"none while a window shows", true, {{true, true}, {true, true}}, {}, true},
        {"all in their order",
         true,
         {{true, false}, {true, true}, {true, false}, {true, false}},
         {"guide", "offline", "daily"},
         false},
        // A bare display has no loading window: play began at once and the queue is dropped.
        {"dropped without a loading window", true, {{false, false}, {true, false}}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HudStartWindows windows;
        std::vector<std::string> opened;
        windows.Queue([&] { opened.push_back("offline"); });
        windows.Queue([&] { opened.push_back("daily"); });
        windows.Queue([&] { opened.push_back("guide"); }, true);
        if (c.entered) windows.EnterPlayWorld();
        for (const Pump& p : c.pumps)
            windows.Pump(p.loading, p.showing);
        EXPECT_EQ(opened, c.opened);
        EXPECT_EQ(windows.Waiting(), c.waiting);
    }
}

TEST(HudStartWindowsTest, AGuideWaitingForItsTurnIsDroppedByTheNextDeal) {
    HudStartWindows windows;
    EXPECT_FALSE(windows.TakeGuide()) << "no guide was waiting";
    windows.MarkGuideWaiting();
    EXPECT_TRUE(windows.TakeGuide());
    EXPECT_FALSE(windows.TakeGuide()) << "a guide opens once";
    windows.MarkGuideWaiting();
    windows.DropGuide();
    EXPECT_FALSE(windows.TakeGuide());
}

}  // namespace
