/*
 * Queues a start-up step that gathers the waiting stored-data notices into one dialog. The checks
 * run when the queue reaches the step, not when it is added.
 */
#include "app/stage/StoredDataNoticeWindow.h"

#include <string>
#include <vector>

#include "frame/core/AppContext.h"
#include "frame/core/StoredDataNotices.h"
#include "frame/windows/PopUpManager.h"
#include "view/HUDController.h"

namespace App {

void QueueStoredDataNotice(HUDController& hud) {
    if (!hud.openWindowsOnStart) return;
    hud.QueueStartWindow(
        [] {
            // Looked up inside the callback, since the windows and the preferences may change
            // between queueing and showing.
            Frame::PopUpManager* popUp = Frame::PopUpManager::Instance();
            Platform::Preferences* prefs =
                Frame::AppContext::Installed() ? Frame::AppContext::Current().prefs : nullptr;
            // Taken only when it can be shown: a notice nobody saw is still owed.
            if (!popUp || !popUp->dialogScreen || !Frame::StoredDataNotices::Waiting(prefs)) return;
            std::string text;
            // Two notices, A and B, become A, a blank line, then B.
            for (const std::string& notice : Frame::StoredDataNotices::Take(prefs))
                text += (text.empty() ? "" : "\n\n") + notice;
            popUp->ShowDialog(Frame::StoredDataNotices::kHead, text,
                              {{"OK", 1, [popUp] { popUp->Close(); }}});
        },
        true);
}

}  // namespace App
