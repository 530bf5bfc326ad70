#pragma once

#include <vector>

#include "app/gallery/EconomyDemos.h"

namespace App {

// The calendar and the statistics as the gallery's Windows page opens them: without a running
// game they work on a store in memory holding sample results.
const std::vector<EconomyDemo>& CalendarDemos();

}  // namespace App
