#pragma once

class HUDController;

namespace App {

// Lines up, among the windows the table opens by itself as it starts, the one dialog that
// tells the player what of the stored data was found damaged and could not be made good
// (Frame::StoredDataNotices); nothing shows when nothing waits. With the start windows off the
// notices keep waiting for a start that shows them.
void QueueStoredDataNotice(HUDController& hud);

}  // namespace App
