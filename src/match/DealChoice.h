#pragma once

#include <string>

#include "settings/GameSettings.h"

namespace ManagerUtils {

// How often the scoring mode in force lets the player turn the waste over: 0 in cumulative
// Vegas, 2 in Vegas, and a negative number (no limit) in standard scoring. A stored solution
// is only played, and a deal only dealt, when its solution stays within it.
int RecycleLimit(const Shell::GameSettings& settings);

// The deal file a new deal is drawn from: one per draw mode, recycle limit and grade, such as
// "deals/OneCard-Recycle0-Hard" (draw one, cumulative Vegas, Hard) or
// "deals/ThreeCards-RecycleAny-Medium" (draw three, standard scoring, Medium).
std::string DealFilePath(const Shell::GameSettings& settings);
// The same for a given draw mode, recycle limit and grade.
std::string DealFilePath(bool isOneCardSet, int recycleLimit, Shell::GameSettings::DealGrade grade);

}  // namespace ManagerUtils
