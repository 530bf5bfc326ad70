/*
 * Sets up the running game for tests of reward windows and gives them short ways to drive and
 * observe it. Boot has to come first: it starts the game, waits for the player's record and builds
 * the pop-up object that the other helpers rely on. Tests then add their own windows with Window,
 * open them through popUps, and read the outcome from the live record, the toast or the analytics
 * log. Time passes only as frames are run, so a video ends only after WatchVideo.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "GameFixture.h"
#include "economy/GameDataManager.h"
#include "economy/ShowRewardScreen.h"
#include "economy/TaskDataManager.h"
#include "frame/windows/BackScreen.h"
#include "frame/windows/PopUpManager.h"
#include "frame/windows/TipPanel.h"
#include "frame/windows/UITemplates.h"
#include "platform/sdk/LocalRewardedVideo.h"
#include "platform/storage/DataFolder.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiFactory.h"
#include "services/MyMeridian.h"
#include "services/SDKManager.h"

namespace EconomyTest {

// The whole game started headless (video stand-in available or not), then the stage's pop-up
// object with a bare reward window and the toast, so the reward flows run as in the game.
class RewardFixture : public FrameTest::GameFixture {
protected:
    // Null until Boot has run. The engine's objects own what these point to; the fixture only
    // borrows it.
    Platform::GameObject* popUpRoot = nullptr;
    Frame::PopUpManager* popUps = nullptr;
    Economy::ShowRewardScreen* reward = nullptr;

    void Boot(bool videoAvailable) {
        auto o = Options();
        // The choice of video has to be in the options before StartGame takes them.
        o.config[Frame::AppConfig::kRewardedVideo] = videoAvailable ? "available" : "none";
        StartGame(std::move(o));
        // If play does not begin, Boot returns here and the pointers stay null.
        ASSERT_TRUE(
            runner->RunUntil([&] { return Reached("GameDataManager.EnterPlayWorld"); }, 10));
        // The toast is built from a template looked up by name. The builder captures nothing, so
        // it can be called long after Boot has returned.
        Frame::UITemplates::Register("Panel/TipPanel", [](Platform::GameObject& w) {
            auto& text =
                Platform::UI::CreateRect(w, "Text").gameObject().AddComponent<Platform::UI::Text>();
            auto& tip = w.AddComponent<Frame::TipPanel>();
            tip.bg = Platform::Handle<Platform::UI::RectTransform>(
                w.GetComponent<Platform::UI::RectTransform>());
            tip.cotents = Platform::Handle<Platform::UI::Text>(&text);
        });
        Platform::Engine& engine = runner->engine();
        engine.CreateObject(Frame::kWindowContainerName).AddComponent<Platform::UI::Canvas>();
        popUpRoot = &engine.CreateObject(Frame::PopUpManager::kObjectName);
        popUpRoot->AddComponent<Platform::UI::Canvas>();
        popUps = &popUpRoot->AddComponent<Frame::PopUpManager>();
        popUpRoot->AddComponent<Frame::BackScreen>();
        popUps->holder = Platform::UI::CreateRect(*popUpRoot, "Holder").gameObject().handle();
        Platform::GameObject& w = Window("ShowRewardScreen");
        reward = &w.AddComponent<Economy::ShowRewardScreen>();
        reward->getBtn = Window("Get", &w).handle();
        reward->multipleBtn = Window("Multiple", &w).handle();
        reward->playADBtn = Window("PlayAD", &w).handle();
        reward->buyBtn = Window("Buy", &w).handle();
        popUps->ShowRewardScreen = w.handle();
    }
    // The template registry is not part of the fixture, so the entry is taken out for the tests
    // that follow.
    ~RewardFixture() override { Frame::UITemplates::Unregister("Panel/TipPanel"); }

    // A hidden rectangle under the pop-up object (or `parent`), as the scene keeps its windows.
    Platform::GameObject& Window(const std::string& name, Platform::GameObject* parent = nullptr) {
        Platform::UI::RectTransform& rt =
            Platform::UI::CreateRect(parent ? *parent : *popUpRoot, name);
        rt.Stretch();
        // Only a window directly under the pop-up object starts hidden. A child starts active and
        // so appears together with its parent.
        rt.gameObject().SetActive(parent != nullptr);
        return rt.gameObject();
    }

    Economy::PlayerData& Player() { return *Economy::GameDataManager::Instance().mPlayerData; }
    Economy::TaskDataManager& Tasks() { return Economy::TaskDataManager::Instance(); }
    bool RewardOpen() const { return reward->gameObject().activeSelf(); }
    std::size_t OpenWindows() const { return popUps->animator->windowsCount(); }
    std::string Tip() {
        auto& tip = Frame::TipPanel::Instance();
        // An empty string means that no toast is showing.
        return tip.IsShow() && tip.cotents ? tip.cotents->text : "";
    }
    Platform::LocalRewardedVideo& Video() {
        return static_cast<Platform::LocalRewardedVideo&>(
            Services::SDKManager::Instance()->myMeridian()->provider());
    }
    // The stand-in video plays to its end, then the hand-over.
    void WatchVideo() { runner->RunFor(Video().seconds() + 0.7); }
    std::string Analytics() { return Platform::DataFolder(dir.path()).ReadText("analytics.log"); }
    bool VideoAsked(const std::string& id) {
        // Matches the exact text of an event whose only parameter is the id with the value "1".
        // The whole log is searched, so an earlier request in the same test counts too.
        return Analytics().find("\"params\":{\"" + id + "\":\"1\"}") != std::string::npos;
    }
};

}  // namespace EconomyTest
