/*
 * Fills three static row lists from XML text at start-up: InitDataM passes the app's resources to
 * Load, which converts one named document for each list. The task manager keeps pointers into the
 * two task lists, so they must be filled before it starts.
 */
#include "economy/TableDataManager.h"

#include "frame/core/AppContext.h"
#include "frame/core/StartupTrace.h"
#include "platform/storage/Resources.h"

namespace Economy {

using A = AchievementTaskTableData;
using D = DailyTaskTableData;
using C = CashoutSettingTableData;

std::vector<A> TableDataManager::mAchievementTaskTableData;
std::vector<D> TableDataManager::mDialyTaskTableData;
std::vector<C> TableDataManager::mCashoutSettingTableData;

std::optional<std::string> TableDataManager::LoadAssetXml(const Platform::Resources& resources,
                                                          const std::string& xmlName) {
    if (xmlName.empty()) return std::nullopt;
    return resources.LoadText("Xml/" + xmlName);
}

// Assignment replaces a whole list, so pointers to its rows hold only until the next Load.
void TableDataManager::Load(const Platform::Resources& resources) {
    mAchievementTaskTableData = ConversionXml<A>(resources, "AchievementTaskTable");
    mDialyTaskTableData = ConversionXml<D>(resources, "DialyTaskTable");
    mCashoutSettingTableData = ConversionXml<C>(resources, "CoinCashOutTable");
}

void TableDataManager::InitDataM() {
    Frame::StartupTrace::Step("TableDataManager.InitDataM");
    Load(*Frame::AppContext::Current().resources);
}

}  // namespace Economy
