/*
 * Pairs the column names of three design tables with the row members that take their values, and
 * turns a cash-out row into a CashOutData record. A table reader gets the pairs through Fields;
 * the record is made later from the filled members, so it must not be asked for before the row is
 * read.
 */
#include "economy/AchievementTaskTableData.h"
#include "economy/CashoutSettingTableData.h"
#include "economy/DailyTaskTableData.h"

// The columns of the design tables, apart from the manager that loads them, so that a table
// reader can be built and checked with nothing of the running game around it.
namespace Economy {

using A = AchievementTaskTableData;
using D = DailyTaskTableData;
using C = CashoutSettingTableData;

// The list is built in the first call and shared by later ones, so the returned reference stays
// good until the program ends.
const std::vector<XMLAttribute<A>>& A::Fields() {
    static const std::vector<XMLAttribute<A>> fields{
        XMLAttribute<A>::Integer("id", &A::mBaseID, "Int32"),
        XMLAttribute<A>::Enum("type", &A::mTaskType, "eTaskType"),
        XMLAttribute<A>::Enum("targetItemType", &A::mTargetItemType, "ResourceType"),
        XMLAttribute<A>::Integer("needCount", &A::mNeedCount, "Int32"),
        XMLAttribute<A>::Text("icon", &A::mIcon),
        XMLAttribute<A>::Enum("rewardItemType", &A::mRewardItemType, "ResourceType"),
        XMLAttribute<A>::Integer("rewardItemCount", &A::mRewardItemCount, "Int32"),
        XMLAttribute<A>::Integer("first", &A::mFirst, "Int32"),
        XMLAttribute<A>::Integer("nextID", &A::mNextID, "Int32"),
        XMLAttribute<A>::Text("desc", &A::mDesc),
    };
    return fields;
}

// refreshCycle is declared Int64, where the other integer columns of this table are Int32.
const std::vector<XMLAttribute<D>>& D::Fields() {
    static const std::vector<XMLAttribute<D>> fields{
        XMLAttribute<D>::Integer("id", &D::mBaseID, "Int32"),
        XMLAttribute<D>::Enum("type", &D::mTaskType, "eTaskType"),
        XMLAttribute<D>::Integer("refreshCycle", &D::mRefreshCycle, "Int64"),
        XMLAttribute<D>::Enum("targetItemType", &D::mTargetItemType, "ResourceType"),
        XMLAttribute<D>::Integer("needCount", &D::mNeedCount, "Int32"),
        XMLAttribute<D>::Text("icon", &D::mIcon),
        XMLAttribute<D>::Enum("rewardItemType", &D::mRewardItemType, "ResourceType"),
        XMLAttribute<D>::Integer("rewardItemCount", &D::mRewardItemCount, "Int32"),
        XMLAttribute<D>::Text("desc", &D::mDesc),
    };
    return fields;
}

// The key column of this table is named "index", not "id", though it fills mBaseID too.
const std::vector<XMLAttribute<C>>& C::Fields() {
    static const std::vector<XMLAttribute<C>> fields{
        XMLAttribute<C>::Integer("index", &C::mBaseID, "Int32"),
        XMLAttribute<C>::Text("countryName", &C::mCountryName),
        XMLAttribute<C>::Text("abbr", &C::mAbbr),
        XMLAttribute<C>::Integer("cash", &C::mCash, "Int32"),
        XMLAttribute<C>::Integer("gold", &C::mGold, "Int32"),
        XMLAttribute<C>::Integer("watch", &C::mWatch, "Int32"),
        XMLAttribute<C>::Integer("needActiveDays", &C::mNeedDays, "Int32"),
    };
    return fields;
}

const CashOutData& C::GetCashOutData() {
    // Copied once: later changes to the row's members do not reach the record, and the reference
    // dies with the row. The cash amount becomes a float, exact up to 16777216; 16777217 would
    // turn into 16777216.
    if (!mCashOutData)
        mCashOutData = CashOutData{mBaseID, mCountryName, mAbbr,    static_cast<float>(mCash),
                                   mGold,   mWatch,       mNeedDays};
    return *mCashOutData;
}

}  // namespace Economy
