#pragma once

#include <optional>
#include <string>
#include <vector>

#include "economy/AchievementTaskTableData.h"
#include "economy/CashoutSettingTableData.h"
#include "economy/DailyTaskTableData.h"
#include "frame/core/Singleton.h"

namespace Platform {
class Resources;
}

namespace Economy {

// The three design tables, read once at start-up from the built-in resources "Xml/<name>".
// A missing or ill-formed table leaves its list empty (logged).
class TableDataManager : public Frame::Singleton<TableDataManager> {
public:
    void InitDataM() override;
    // Reads the three tables from `resources`.
    void Load(const Platform::Resources& resources);

    template <typename T>
    static std::vector<T> ConversionXml(const Platform::Resources& resources,
                                        const std::string& xmlName) {
        const std::optional<std::string> text = LoadAssetXml(resources, xmlName);
        if (!text) return {};
        return XMLSerializationMaster::Serialization<T>(*text, "Table");
    }
    static std::optional<std::string> LoadAssetXml(const Platform::Resources& resources,
                                                   const std::string& xmlName);

    static std::vector<AchievementTaskTableData> mAchievementTaskTableData;
    static std::vector<DailyTaskTableData> mDialyTaskTableData;
    static std::vector<CashoutSettingTableData> mCashoutSettingTableData;
};

}  // namespace Economy
