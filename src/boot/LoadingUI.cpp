/*
 * Opens, tracks and closes the single loading window and keeps its progress figures. Show goes
 * through the window manager and a template, whose new window is remembered in a file-wide handle
 * that Current and CloseAll read. Progress messages set the target value, and the timed UpdateM
 * moves the displayed value towards it.
 */
#include "boot/LoadingUI.h"

#include <algorithm>

#include "boot/GameApp.h"
#include "frame/core/Names.h"
#include "frame/windows/GUIManager.h"
#include "frame/windows/UITemplates.h"
#include "platform/core/Engine.h"

namespace Frame {

std::function<void(Platform::GameObject&)> LoadingUI::decorate;

namespace {
Platform::Handle<Platform::Component> current;
}

LoadingUI& LoadingUI::Show() {
    if (LoadingUI* open = Current()) return *open;
    // A template registered earlier by the program is kept; this one only fills the gap.
    if (!UITemplates::Has(kTemplatePath))
        UITemplates::Register(kTemplatePath, [](Platform::GameObject& o) {
            o.AddComponent<LoadingUI>();
            if (decorate) decorate(o);
        });
    // ShowUI must run the callback before it returns, since the handle it sets is read right
    // below; an empty handle there ends in the exception.
    GUIManager::Instance().ShowUI<LoadingUI>(kObjectName, false, false, [](LoadingUI& ui) {
        current = Platform::Handle<Platform::Component>(&ui);
    });
    LoadingUI* ui = Current();
    if (ui == nullptr) throw std::logic_error("the loading window's template made no window");
    return *ui;
}

LoadingUI* LoadingUI::Current() {
    auto* ui = static_cast<LoadingUI*>(current.Get());
    return ui != nullptr && !ui->IsPendingDestroy() ? ui : nullptr;
}

void LoadingUI::CloseAll() {
    if (GUIManager::Exists()) GUIManager::Instance().CloseAllUI();
    // A loading window that is not on the stack (made before the manager) goes too.
    if (LoadingUI* ui = Current()) ui->engine().Destroy(ui->gameObject());
    current = {};
}

void LoadingUI::Awake() {
    const std::vector<std::string> names{NotiConst::UPDATE_MESSAGE, NotiConst::UPDATE_EXTRACT,
                                         NotiConst::UPDATE_DOWNLOAD, NotiConst::UPDATE_PROGRESS,
                                         NotiConst::LOAD_RPOGRESS};
    // Removing first keeps a name from being registered twice for this window.
    RemoveMessage(this, names);
    RegisterMessage(this, names);
    UpdateComponentManager::GetInstance().AddUpdateComponent(this, TWENTIETH);
    _displayPorcess = 0;
}

void LoadingUI::OnEnable() {
    UIBase::OnEnable();
    subscription_ = GameApp::Instance().LoadGameDataProcessFunc.Subscribe(
        [](float, const std::string&, const std::string&) {});
}

void LoadingUI::OnDisable() {
    UIBase::OnDisable();
    if (GameApp::Exists()) GameApp::Instance().LoadGameDataProcessFunc.Unsubscribe(subscription_);
}

void LoadingUI::OnDestroy() {
    if (UpdateComponentManager::Exists())
        UpdateComponentManager::GetInstance().DelUpdateComponent(this);
}

void LoadingUI::OnMessage(const IMessage& message) {
    if (message.Name() != NotiConst::LOAD_RPOGRESS) return;
    // The pointer form of any_cast gives null for a body of another type instead of throwing, so
    // such a message is ignored.
    const auto* info = std::any_cast<typeLoadInfo>(&message.Body());
    if (info == nullptr) return;
    // The display jumps to the old target and then creeps to the new one. With a target of 30 and
    // a message of 60 it shows 30, then 30.3, 30.6 and so on; a message of 100 shows 100 at once.
    _displayPorcess = _totalProcessValue;
    _totalProcessValue = info->Progress;
    if (_totalProcessValue == 100) _displayPorcess = 100;
}

void LoadingUI::UpdateM(float, float, float) {
    // The step is per call, whatever time has passed: from 30 to 60 takes about 100 calls. The
    // minimum keeps it from passing the target.
    _displayPorcess = std::min(_displayPorcess + 0.3f, _totalProcessValue);
}

}  // namespace Frame
