#pragma once

#include <optional>
#include <string>
#include <vector>

#include "economy/XMLSerializationMaster.h"

namespace Economy {

// The cash-out screen's view of one option.
struct CashOutData {
    std::int32_t mIndex = 0;
    std::string mCountryName;
    std::string mAbbr;
    float mCash = 0;
    std::int32_t mGold = 0;
    std::int32_t mWatch = 0;
    std::int32_t mNeedActiveDays = 0;
};

// One cash-out option row of "Xml/CoinCashOutTable".
struct CashoutSettingTableData {
    std::int32_t mBaseID = 0;  // its 0-based position
    std::string mCountryName;
    std::string mAbbr;
    std::int32_t mCash = 0;
    std::int32_t mGold = 0;
    std::int32_t mWatch = 0;
    std::int32_t mNeedDays = 0;

    // Built on the first request, the same record afterwards.
    const CashOutData& GetCashOutData();

    static const std::vector<XMLAttribute<CashoutSettingTableData>>& Fields();

private:
    std::optional<CashOutData> mCashOutData;
};

}  // namespace Economy
