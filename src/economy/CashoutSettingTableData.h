#pragma once

#include <optional>
#include <string>
#include <vector>

#include "economy/XMLSerializationMaster.h"
#include "services/CashOutData.h"

namespace Economy {

// The cash-out screen's view of one option (kept with the services hub's option list).
using CashOutData = Services::CashOutData;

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
