#pragma once

#include "platform/core/Component.h"

namespace App {

// Marks the button a window is for (its Take, Claim or Watch): the keyboard's focus starts there
// when the window opens, so Tab and Enter take what the window offers instead of reaching its
// close mark first. It may sit on the button or on a face of it that shows only while the button
// offers something (a task's "Claim"). Of several marked buttons shown at once, the first in
// reading order counts.
class MainButton : public Platform::Component {};

}  // namespace App
