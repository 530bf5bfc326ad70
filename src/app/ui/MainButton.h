#pragma once

#include "platform/core/Component.h"

namespace App {

// Marks the button a window is for (its Take, Claim or Watch): the keyboard's focus starts there
// when the window opens, so Tab and Enter take what the window offers instead of reaching its
// close mark first. Of several marked buttons shown at once, the first in reading order counts.
class MainButton : public Platform::Component {};

}  // namespace App
