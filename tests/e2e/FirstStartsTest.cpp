// The how-to-play guide greets a new player over the first three starts of the table and
// never again: the count of starts survives each sitting.
#include <gtest/gtest.h>

#include "BootedTable.h"
#include "frame/windows/GuideScreen.h"

namespace {

class FirstStartsTest : public E2ETest::BootedTable {
protected:
    static bool GuideOpen() {
        Frame::PopUpManager* popUp = Frame::PopUpManager::Instance();
        if (!popUp || !popUp->animator) return false;
        for (const auto& w : popUp->animator->windows())
            if (const Platform::GameObject* o = w.Obj.Get();
                o && o->activeInHierarchy() && o->GetComponent<Frame::GuideScreen>())
                return true;
        return false;
    }
};

TEST_F(FirstStartsTest, TheGuideOpensOnTheFirstThreeStartsOnly) {
    guide = true;
    for (int start = 1; start <= 4; ++start) {
        Boot(0, 1);
        runner->RunFor(1.0);
        EXPECT_EQ(GuideOpen(), start <= 3) << "start " << start;
        Restart();
    }
}

}  // namespace
