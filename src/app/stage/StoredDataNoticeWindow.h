#pragma once

#include "platform/core/Component.h"

class HUDController;

namespace App {

// Lines up, among the windows the table opens by itself as it starts, the one dialog that
// tells the player what of the stored data was found damaged and could not be made good
// (Frame::StoredDataNotices); nothing shows when nothing waits. With the start windows off the
// notices keep waiting for a start that shows them.
void QueueStoredDataNotice(HUDController& hud);

// Tells the player, once a run, that progress cannot be saved now (a full disk, a lock, a
// read-only file, an I/O error: Platform::StorageHealth), at start or in the middle of a deal:
// the dialog when no window is open (and the start windows are done), or a toast in a run
// without start windows, which must not meet a window it did not ask for. While saves fail it
// tries them again, so that what waits in memory lands as soon as the disk takes it, not only
// at the next move or save: the preferences at every frame (they space their tries
// themselves), the player's documents every kDocumentRetrySeconds.
class StorageTroubleNotice : public Platform::Component {
public:
    static constexpr double kDocumentRetrySeconds = 10;
    HUDController* hud = nullptr;

protected:
    void Update() override;

private:
    void Tell();
    double nextDocumentTry_ = 0;
};

}  // namespace App
