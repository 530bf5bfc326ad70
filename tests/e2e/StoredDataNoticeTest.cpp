// A start that finds stored data damaged and cannot make all of it good tells the player once,
// in the game, among the windows the table opens by itself.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "BootedTable.h"
#include "economy/PersistentMaster.h"
#include "frame/core/StoredDataNotices.h"
#include "frame/windows/DialogWindowScreen.h"
#include "match/ContinueModeGame.h"
#include "platform/storage/Preferences.h"
#include "shell/PlayerPrefAPI.h"
#include "shell/StatsSettings.h"

namespace {

namespace fs = std::filesystem;

class StoredDataNoticeTest : public E2ETest::BootedTable {
protected:
    // The notice's text while it shows; empty otherwise.
    static std::string NoticeShown() {
        Frame::PopUpManager* popUp = Frame::PopUpManager::Instance();
        const Platform::GameObject* window = popUp ? popUp->dialogScreen.Get() : nullptr;
        if (!window || !window->activeInHierarchy()) return {};
        const auto* dialog = window->GetComponent<Frame::DialogWindowScreen>();
        if (!dialog || !dialog->headText ||
            dialog->headText->text != Frame::StoredDataNotices::kHead)
            return {};
        return dialog->infoText ? dialog->infoText->text : std::string();
    }
    void Garble(const fs::path& file) {
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            << "\x01garbage, not what was stored";
    }
    void WithPrefs(const std::function<void(Platform::Preferences&)>& change) {
        auto prefs = Platform::Preferences::Open(dir.path() / Platform::Preferences::kFileName);
        ASSERT_TRUE(prefs);
        change(*prefs);
        ASSERT_TRUE(prefs->Flush());
    }
    // Runs the start windows as a player meets them for `seconds`, closing every other window
    // as it comes and the notice by its button; returns how often the notice showed and the
    // text it showed. Two windows are never open at once.
    int MeetTheStartWindows(double seconds, std::string& text) {
        int shown = 0;
        bool showing = false;
        const double until = runner->engine().time().realtimeSinceStartup() + seconds;
        while (runner->engine().time().realtimeSinceStartup() < until) {
            runner->RunFrames(1);
            Frame::PopUpManager* popUp = Frame::PopUpManager::Instance();
            EXPECT_LE(popUp->animator->windowsCount(), 1u) << "windows stacked";
            const std::string notice = NoticeShown();
            if (!notice.empty() && !showing) {
                ++shown;
                text = notice;
            }
            showing = !notice.empty();
            if (!WindowsAtRest() || popUp->animator->windowsCount() == 0) continue;
            if (showing) {
                const auto ok = ButtonPoint("OK");
                EXPECT_TRUE(ok) << "the notice has no button to close it";
                if (!ok) return shown;
                TapAt(*ok);
            } else {
                popUp->Close();
            }
        }
        return shown;
    }
};

TEST_F(StoredDataNoticeTest, WhatCouldNotBeMadeGoodIsToldOnceAmongTheStartWindows) {
    struct Case {
        const char* name;
        std::function<void()> damage;
        // Words the notice must hold; none when nothing is lost and nothing is told.
        std::vector<std::string> told;
    };
    const fs::path player = dir.path() / "PlayerData.dat", tasks = dir.path() / "TaskData.dat";
    const std::string playerCopy = Economy::PersistentMaster::CopyKey("PlayerData"),
                      taskCopy = Economy::PersistentMaster::CopyKey("TaskData");
    const Case cases[] = {
        {"a damaged preferences database",
         [this] { Garble(dir.path() / Platform::Preferences::kFileName); },
         {"saved settings", "default settings"}},
        {"a player record replaced by the copy before its last save",
         [&, this] {
             ASSERT_TRUE(fs::exists(player.string() + ".bak"));
             Garble(player);
             WithPrefs([&](Platform::Preferences& p) { p.DeleteKey(playerCopy); });
         },
         {"player record", "copy kept before its last save"}},
        {"a task record with no copy left",
         [&, this] {
             Garble(tasks);
             fs::remove(tasks.string() + ".bak");
             WithPrefs([&](Platform::Preferences& p) { p.DeleteKey(taskCopy); });
         },
         {"task and gift progress", "starts again"}},
        {"a settings text cut short",
         [this] {
             WithPrefs([](Platform::Preferences& p) {
                 p.SetString(Shell::PlayerPrefAPI::kSettingKey, R"({"settings":{"isSo)");
             });
         },
         {"saved settings could not be read", "default settings"}},
        {"a statistics row cut short",
         [this] {
             WithPrefs([](Platform::Preferences& p) {
                 p.SetString(Shell::StatsSettings::kKey, R"({"movesData":"{\"private_ad\":[9)");
             });
         },
         {"statistics"}},
        {"a stored table that does not read",
         [this] {
             WithPrefs([](Platform::Preferences& p) {
                 p.SetString(ContinueModeGame::kDataInMatchKey, "[{\"id\":-105,");
             });
         },
         {"deal in progress", "new deal"}},
        // The copy in the preferences is as new as the file: nothing is lost.
        {"a player record whose stored copy reads", [&, this] { Garble(player); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& f : fs::directory_iterator(dir.path()))
            fs::remove_all(f.path());
        // Two sittings, so every document has been saved over once and has its kept copy.
        for (int sitting = 0; sitting < 2; ++sitting) {
            Boot(0, 1);
            runner->RunFor(1);
            Restart();
        }
        c.damage();
        if (HasFatalFailure()) return;

        startWindows = true;
        Boot(std::nullopt, std::nullopt);
        std::string text;
        const int shown = MeetTheStartWindows(8, text);
        EXPECT_EQ(shown, c.told.empty() ? 0 : 1);
        for (const std::string& words : c.told)
            EXPECT_NE(text.find(words), std::string::npos) << text;
        Restart();

        // Told once: the next start has nothing to tell.
        Boot(std::nullopt, std::nullopt);
        EXPECT_EQ(MeetTheStartWindows(5, text), 0) << "told again at the next start";
        Restart();
        startWindows = false;
    }
}

TEST_F(StoredDataNoticeTest, ANoticeNotYetShownWhenTheProgramEndsIsShownAtTheNextStart) {
    Boot(0, 1);
    Restart();
    Garble(dir.path() / Platform::Preferences::kFileName);
    // A start that opens no window by itself (a scripted run) leaves the notice waiting.
    Boot(std::nullopt, std::nullopt);
    runner->RunFor(3);
    EXPECT_TRUE(NoticeShown().empty());
    Restart();
    startWindows = true;
    Boot(std::nullopt, std::nullopt);
    std::string text;
    EXPECT_EQ(MeetTheStartWindows(8, text), 1);
    EXPECT_NE(text.find("saved settings"), std::string::npos) << text;
}

}  // namespace
