// Every connection the booted game needs is made: each hook of every seam's hook table (the
// table view's links, the stage controller's view hooks, the display's, the static hooks a
// window or service calls) and each window handle of the pop-up service. A hook left empty does
// nothing without a sound, which is how the dead controls found so far came about; the few that
// may stay empty say why in their table, and a window not built yet must take its controls
// with it. The sources are read too: a hook declared in a seam but missing from its table fails
// here, so a new hook cannot go unchecked.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "BootedTable.h"
#include "app/stage/KeyboardPlay.h"
#include "app/stage/SpokenTable.h"
#include "boot/LoadingScene.h"
#include "boot/LoadingUI.h"
#include "calendar/CalendarScreen.h"
#include "economy/ChangeAgainScreen.h"
#include "economy/LuckTrunPanel.h"
#include "economy/SkinShopScreen.h"
#include "economy/TaskDataManager.h"
#include "frame/core/LoadingCover.h"
#include "frame/windows/GuideScreen.h"
#include "frame/windows/ResultWindowScreen.h"
#include "frame/windows/ScrollWindowScreen.h"
#include "frame/windows/WinWindowsScreen.h"
#include "match/ContinueModeGame.h"
#include "platform/ui/Image.h"
#include "screens/MainMenuScreen.h"
#include "screens/SettingsScreen.h"
#include "services/LanternTrackerCallbacks.h"
#include "services/NotificationManager.h"
#include "settings/Sound.h"
#include "view/StatusBar.h"

namespace {

using E2ETest::BootedTable;
using Frame::PopUpManager;
using WindowHandle = Platform::Handle<Platform::GameObject> PopUpManager::*;

// The hooks the sources declare, as "Seam::name": every static std::function member of any
// class, and every std::function or handle member of a seam that has a hook table (a class or
// struct with a hookTable() member). A struct named as a seam (FooHooks, FooLinks) that holds
// hooks without a table counts too, so its hooks show as in no table. Read from the headers as
// the repository's format lays them out: a member sits one indent (four columns) inside its
// class.
std::set<std::string> DeclaredHooks(const std::filesystem::path& sources) {
    static const std::regex opens(R"(^( *)(?:class|struct) +(\w+)\b[^;]*$)");
    static const std::regex hook(
        R"(^(static +)?(?:inline +)?std::function<.*>\s*(\w+)\s*(?:[={;]|$))");
    static const std::regex word(R"(\w+)");
    std::set<std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(sources)) {
        if (entry.path().extension() != ".h") continue;
        std::ifstream in(entry.path());
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) {
            line = line.substr(0, line.find("//"));
            line.erase(line.find_last_not_of(" \t\r") + 1);
            lines.push_back(line);
        }
        struct Scope {
            std::size_t indent;
            std::string name;
            std::vector<std::string> members;  // its std::function and handle members
            bool seam = false;
        };
        std::vector<Scope> scopes;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::string& line = lines[i];
            std::smatch m;
            // A class's head may go on over the next lines (its bases) up to its brace.
            std::size_t head = i;
            while (head < lines.size() && head < i + 6 &&
                   lines[head].find(';') == std::string::npos &&
                   lines[head].find('{') == std::string::npos)
                ++head;
            const bool body = head < lines.size() && lines[head].find(';') == std::string::npos &&
                              lines[head].ends_with("{");
            if (body && std::regex_match(line, m, opens)) {
                i = head;
                std::string name = m[2];
                if (!scopes.empty()) name = scopes.back().name + "::" + name;
                scopes.push_back({static_cast<std::size_t>(m[1].length()), name, {}, false});
                continue;
            }
            if (scopes.empty()) continue;
            const std::size_t indent = line.find_first_not_of(' ');
            if (indent == std::string::npos) continue;
            if (indent == scopes.back().indent && line.compare(indent, 2, "};") == 0) {
                const Scope done = scopes.back();
                scopes.pop_back();
                const bool namedAsSeam =
                    done.name.ends_with("Hooks") || done.name.ends_with("Links");
                if (done.seam || namedAsSeam)
                    for (const std::string& member : done.members)
                        found.insert(done.name + "::" + member);
                continue;
            }
            if (indent != scopes.back().indent + 4) continue;
            const std::string text = line.substr(indent);
            if (text.find("HookTable hookTable() const") != std::string::npos)
                scopes.back().seam = true;
            const bool handles = text.starts_with("Platform::Handle<") ||
                                 text.starts_with("std::array<Platform::Handle<");
            if (!handles && !text.starts_with("std::function<") && !text.starts_with("static "))
                continue;
            // A declaration may go on over the next lines.
            std::string declaration = text;
            for (std::size_t j = i + 1;
                 declaration.find(';') == std::string::npos && j < lines.size() && j < i + 4; ++j)
                declaration += " " + lines[j];
            if (handles) {
                // Handles to what a seam needs (the pop-up service's windows): one or more names
                // after the type.
                const std::size_t end = declaration.find(';');
                const std::size_t type = declaration.rfind('>', end);
                const std::string names = declaration.substr(type + 1, end - type - 1);
                for (auto it = std::sregex_iterator(names.begin(), names.end(), word);
                     it != std::sregex_iterator(); ++it)
                    scopes.back().members.push_back(it->str());
                continue;
            }
            if (!std::regex_search(declaration, m, hook)) continue;
            if (m[1].matched)
                found.insert(scopes.back().name + "::" + std::string(m[2]));
            else
                scopes.back().members.push_back(m[2]);
        }
    }
    return found;
}

class WiringTest : public BootedTable {
protected:
    Platform::HookTable KeyboardTableHooks() {
        const auto* keyboard = runner->engine().FindComponentOfType<App::KeyboardPlay>();
        EXPECT_NE(keyboard, nullptr) << "the booted game has no keyboard play";
        return keyboard ? keyboard->Table().hookTable() : Platform::HookTable{"KeyboardTable", {}};
    }
    // Every hook table of the booted game.
    std::vector<Platform::HookTable> Tables() {
        std::vector<Platform::HookTable> tables = {
            View().links.hookTable(),
            Stage().view.hookTable(),
            HUDController::instance->hooks.hookTable(),
            PopUpManager::Instance()->hookTable(),
            App::ScriptPlayer::Table().hookTable(),
            KeyboardTableHooks(),
            App::SpokenTable::staticHooks(),
            CalendarScreen::staticHooks(),
            ContinueModeGame::staticHooks(),
            Economy::ChangeAgainScreen::staticHooks(),
            Economy::LuckTrunPanel::staticHooks(),
            Economy::SkinShopScreen::staticHooks(),
            Economy::TaskDataManager::staticHooks(),
            Frame::GuideScreen::staticHooks(),
            Frame::LoadingCover::staticHooks(),
            Frame::LoadingUI::staticHooks(),
            Frame::ResultWindowScreen::staticHooks(),
            Frame::ScrollWindowScreen::staticHooks(),
            Frame::WinWindowsScreen::staticHooks(),
            Services::LanternTrackerCallbacks::staticHooks(),
            Services::NotificationManager::staticHooks(),
            Shell::MainMenuScreen::staticHooks(),
            Shell::SettingsScreen::staticHooks(),
            Shell::Sound::staticHooks(),
        };
        for (const StatusBar* bar : HUDController::instance->widgets().statusBars)
            tables.push_back(bar->hookTable());
        return tables;
    }
    // Every object called `name` under `root`, shown or not.
    static std::vector<const Platform::GameObject*> All(const Platform::GameObject* root,
                                                        const std::string& name) {
        std::vector<const Platform::GameObject*> found;
        if (!root) return found;
        if (root->name() == name) found.push_back(root);
        for (std::size_t i = 0; i < root->childCount(); ++i)
            for (const auto* o : All(&root->child(i), name))
                found.push_back(o);
        return found;
    }
};

TEST_F(WiringTest, EveryHookAndWindowTheGameNeedsIsSet) {
    Boot(0, 1);
    Settle();
    ASSERT_NE(PopUpManager::Instance(), nullptr);
    HUDController& hud = *HUDController::instance;
    EXPECT_EQ(hud.Actions(), &Stage());
    EXPECT_EQ(hud.CardActions(), &Stage());
    EXPECT_EQ(hud.View(), &View());
    ASSERT_FALSE(hud.widgets().statusBars.empty());
    for (const Platform::HookTable& table : Tables())
        for (const Platform::HookEntry& h : table.hooks)
            EXPECT_TRUE(h.set || !h.optionalBecause.empty())
                << table.seam << "::" << h.name << " is empty";
}

// The tables and the sources agree: a hook declared in a seam (or as a static hook anywhere)
// but left out of the tables would never be checked; a table entry no source declares is a
// name gone stale.
TEST_F(WiringTest, EveryHookTheSourcesDeclareIsInATable) {
    Boot(0, 1);
    Settle();
    ASSERT_NE(PopUpManager::Instance(), nullptr);
    std::set<std::string> tabled;
    for (const Platform::HookTable& table : Tables())
        for (const Platform::HookEntry& h : table.hooks)
            tabled.insert(std::string(table.seam) + "::" + std::string(h.name));
    const std::set<std::string> declared = DeclaredHooks(SOLITAIRE_SOURCE_DIR);
    // The reading of the sources works: it finds the hooks known to be there.
    ASSERT_TRUE(declared.contains("ViewLinks::canAttach"));
    ASSERT_TRUE(declared.contains("HUDController::Hooks::openWindow"));
    ASSERT_TRUE(declared.contains("HUDController::Hooks::playSolution"));
    ASSERT_TRUE(declared.contains("Sound::render"));
    ASSERT_TRUE(declared.contains("PopUpManager::_nextLoginGiftScreen"));
    for (const std::string& hook : declared)
        EXPECT_TRUE(tabled.contains(hook)) << hook << " is declared but in no hook table";
    for (const std::string& hook : tabled)
        EXPECT_TRUE(declared.contains(hook)) << hook << " is in a hook table but not declared";
}

// The windows that come with their own builds (the skin shop, the wheel, the two cash-out
// screens, the calendar and the statistics): while a handle is empty, every control that would
// open it is absent, or for a counter that is also a button, takes no press.
TEST_F(WiringTest, AWindowNotBuiltTakesItsControlsWithIt) {
    Boot(0, 1);
    Settle();
    const PopUpManager& popUp = *PopUpManager::Instance();
    const Platform::GameObject* hud = &HUDController::instance->gameObject();
    const Platform::GameObject* menu = popUp.mainMenuScreen.Get();
    const Platform::GameObject* settings = popUp.settingScreen.Get();
    struct Control {
        WindowHandle window;
        const Platform::GameObject* root;
        const char* name;
    };
    const Control controls[] = {
        {&PopUpManager::SkinShopScreen, hud, "Skin Shop"},
        {&PopUpManager::SkinShopScreen, settings, "Settings Skins"},
        {&PopUpManager::LuckPanelScreen, hud, "Wheel"},
        {&PopUpManager::calendarScreen, menu, "Menu Daily Challenge"},
        {&PopUpManager::statsScreen, menu, "Menu Statistics"},
    };
    for (const Control& c : controls) {
        const auto found = All(c.root, c.name);
        ASSERT_FALSE(found.empty()) << "no control " << c.name;
        for (const Platform::GameObject* o : found)
            EXPECT_EQ(o->activeSelf(), (popUp.*c.window).Get() != nullptr) << c.name;
    }
    // The gold and cash counters stay in sight; they are buttons only with their windows.
    const std::pair<WindowHandle, const char*> counters[] = {
        {&PopUpManager::DrawGoldToMoneyScreen, "Gold"},
        {&PopUpManager::DrawCashToMoneyScreen, "Cash"},
    };
    for (const auto& [window, name] : counters) {
        const auto found = All(hud, name);
        ASSERT_FALSE(found.empty()) << "no counter " << name;
        for (const Platform::GameObject* o : found) {
            const auto* image = o->GetComponent<Platform::UI::Image>();
            ASSERT_NE(image, nullptr) << name;
            EXPECT_EQ(image->raycastTarget, (popUp.*window).Get() != nullptr) << name;
        }
    }
}

}  // namespace
