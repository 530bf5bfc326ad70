/*
 * Shows two kinds of storage message through the pop-up manager. Notices of damaged data are
 * joined into one dialog, built when its turn in the HUD's start queue comes. Trouble with saving
 * is handled frame by frame: Update retries the saves, then Tell looks for an untold kind and
 * shows it once the screen allows. Both take a message off its list only when about to show it, so
 * an early return leaves it for later.
 */
#include "app/stage/StoredDataNoticeWindow.h"

#include <string>
#include <vector>

#include "boot/LoadingUI.h"
#include "economy/GameDataManager.h"
#include "frame/core/AppContext.h"
#include "frame/core/StoredDataNotices.h"
#include "frame/windows/PopUpAnimator.h"
#include "frame/windows/PopUpManager.h"
#include "frame/windows/TipPanel.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/StorageStatus.h"
#include "platform/text/Translate.h"
#include "view/HUDController.h"

namespace App {

void QueueStoredDataNotice(HUDController& hud) {
    if (!hud.OpensWindowsOnStart()) return;
    hud.QueueStartWindow(
        [] {
            Frame::PopUpManager* popUp = Frame::PopUpManager::Instance();
            Platform::Preferences* prefs =
                Frame::AppContext::Installed() ? Frame::AppContext::Current().prefs : nullptr;
            // Taken only when it can be shown: a notice nobody saw is still owed.
            if (!popUp || !popUp->dialogScreen || !Frame::StoredDataNotices::Waiting(prefs)) return;
            std::string text;
            for (const std::string& notice : Frame::StoredDataNotices::Take(prefs))
                text += (text.empty() ? "" : "\n\n") + notice;
            popUp->ShowDialog(Frame::StoredDataNotices::kHead, text,
                              {{N_("OK"), 1, [popUp] { popUp->Close(); }}});
        },
        true);
}

void StorageTroubleNotice::Update() {
    if (Platform::StorageHealth::Failing()) {
        if (Frame::AppContext::Installed())
            if (Platform::Preferences* prefs = Frame::AppContext::Current().prefs;
                prefs && prefs->pending())
                prefs->Flush();
        const double now = engine().time().realtimeSinceStartup();
        // The first failing frame finds 0 here and only starts the wait: a failure first seen at
        // 42 s saves the documents at 52 s, then at 62 s if it still fails.
        if (now >= nextDocumentTry_) {
            if (nextDocumentTry_ > 0 && Economy::GameDataManager::Exists())
                Economy::GameDataManager::Instance().Save();
            nextDocumentTry_ = now + kDocumentRetrySeconds;
        }
    } else {
        // Back to 0, so the next failure waits the full interval again.
        nextDocumentTry_ = 0;
    }
    Tell();
}

void StorageTroubleNotice::Tell() {
    // Only looks; TakeUntold below marks the kind as told.
    const Platform::StorageKind kind = Platform::StorageHealth::Untold();
    if (kind == Platform::StorageKind::Ok) return;
    Frame::PopUpManager* popUp = Frame::PopUpManager::Instance();
    // Not under the loading cover: the table must be there to be read.
    if (!popUp || !popUp->dialogScreen || !hud || Frame::LoadingUI::Current()) return;
    if (!hud->OpensWindowsOnStart()) {
        Platform::StorageHealth::TakeUntold();
        Frame::TipPanel::Instance().ButtonOpen({Platform::StorageHealth::ShortNotice(kind)});
        return;
    }
    // Nothing is taken yet, so the next frame asks again until the other windows are gone.
    if (hud->StartWindowsWaiting() || (popUp->animator && popUp->animator->windowsCount() > 0))
        return;
    Platform::StorageHealth::TakeUntold();
    popUp->ShowDialog(Frame::StoredDataNotices::kHead, Platform::StorageHealth::Notice(kind),
                      {{N_("OK"), 1, [popUp] { popUp->Close(); }}});
}

}  // namespace App
