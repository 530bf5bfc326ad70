/*
 * Turns the player record into a JSON object and back, and holds its small counter updates. A
 * single field list is walked by a visitor: ToJson passes each field to a Write overload, FromJson
 * passes each to a Read overload over a record of new values. Read throws on a value it refuses,
 * and the visitor catches that per field, so one bad key costs only its own field. The balances
 * are checked last, once the fields are in place.
 */
#include "economy/PlayerData.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/log/Log.h"

namespace Economy {

using nlohmann::ordered_json;

// Uses find rather than the index operator, so asking about a resource never held gives 0 and adds
// no entry to the stored map.
std::int32_t PlayerData::GetResouce(ResourceType type) const {
    auto it = resDic.find(type);
    return it == resDic.end() ? 0 : it->second;
}

void PlayerData::AddResource(ResourceType type, std::int32_t value) {
    // Leaving here on zero keeps an empty entry out of the stored map. Otherwise a first use
    // starts from 0, and a negative value lowers the amount.
    if (value == 0) return;
    resDic[type] += value;
}

// The fields ending in All are not touched, so running totals carry on across the day change.
void PlayerData::ResetEveryDay() {
    mDialyProgress = 0;
    mOnlineTimeCurDay = 0;
    mGetDailyRewardCurDay = 0;
    mWinCurDay = 0;
    mUseMagicWandCurDay = 0;
    mUseUndoCurDay = 0;
    mUseLuckTurnCurDay = 0;
    mGetGoldFromCurDay = 0;
    mFinishDailyCurDay = false;
    mShowOnlieScreen = false;
    mDialyBox.clear();
}

void PlayerData::RestEverySingle() {
    mMoves = 0;
    mTimer = 0;
    mScore = 0;
}

namespace {
// One list of every stored field, used both ways so that writing and reading never disagree.
template <typename Record, typename Visit>
void Fields(Record& p, Visit&& v) {
    // Each string is the key in stored documents. Rename one and existing saves no longer match
    // it: the field silently falls back to its new-record value. The document keeps this order
    // because ordered_json keeps insertion order. Record is const when writing and mutable when
    // reading.
    v("uId", p.uId);
    v("name", p.name);
    v("getMoneyCount", p.getMoneyCount);
    v("creatTime", p.creatTime);
    v("mShowGuideCount", p.mShowGuideCount);
    v("mGold", p.mGold);
    v("mCash", p.mCash);
    v("mUnDoTime", p.mUnDoTime);
    v("mMagicBanTime", p.mMagicBanTime);
    v("mGetGoldOrCashCount", p.mGetGoldOrCashCount);
    v("mOffLineTime", p.mOffLineTime);
    v("mLoginTime", p.mLoginTime);
    v("mIsFirstCashGeted", p.mIsFirstCashGeted);
    v("mGetNextLoginGift", p.mGetNextLoginGift);
    v("mLuckTurnCD", p.mLuckTurnCD);
    v("mLastLuckTrunTriggerTime", p.mLastLuckTrunTriggerTime);
    v("luckTurnClickCount", p.luckTurnClickCount);
    v("freeLuckTurn", p.freeLuckTurn);
    v("mGetGoldFromCurDay", p.mGetGoldFromCurDay);
    v("mWinCurDay", p.mWinCurDay);
    v("mUseMagicWandCurDay", p.mUseMagicWandCurDay);
    v("mUseUndoCurDay", p.mUseUndoCurDay);
    v("mUseLuckTurnCurDay", p.mUseLuckTurnCurDay);
    v("mGetOnlineGiftCurDay", p.mGetOnlineGiftCurDay);
    v("mFinishDailyCurDay", p.mFinishDailyCurDay);
    v("mGetDailyRewardCurDay", p.mGetDailyRewardCurDay);
    v("mOnlineTimeCurDay", p.mOnlineTimeCurDay);
    v("mShowOnlieScreen", p.mShowOnlieScreen);
    v("mDialyProgress", p.mDialyProgress);
    v("mDialyBox", p.mDialyBox);
    v("mWinAll", p.mWinAll);
    v("mGetGoldFromAll", p.mGetGoldFromAll);
    v("mUseMagicWandAll", p.mUseMagicWandAll);
    v("mUseUndoAll", p.mUseUndoAll);
    v("mLoginDayAll", p.mLoginDayAll);
    v("mOnlineTimeAll", p.mOnlineTimeAll);
    v("mUseLuckTurnAll", p.mUseLuckTurnAll);
    v("mFinishAll", p.mFinishAll);
    v("mGetDailyRewardCountAll", p.mGetDailyRewardCountAll);
    v("mGetSkinCountAll", p.mGetSkinCountAll);
    v("mFinishedDailyTaskCountAll", p.mFinishedDailyTaskCountAll);
    v("mMoves", p.mMoves);
    v("mTimer", p.mTimer);
    v("mScore", p.mScore);
    v("mDeskBG", p.mDeskBG);
    v("mCardFront", p.mCardFront);
    v("mCardBack", p.mCardBack);
    v("mDeskBGSet", p.mDeskBGSet);
    v("mCardFrontSet", p.mCardFrontSet);
    v("mCardBackSet", p.mCardBackSet);
    v("historyRank", p.historyRank);
    v("mDoubleAddCount", p.mDoubleAddCount);
    v("mActiveDays", p.mActiveDays);
    v("adCount", p.adCount);
    v("mGetMonyFromADCount", p.mGetMonyFromADCount);
    v("resDic", p.resDic);
    v("mSpecialCard", p.mSpecialCard);
    v("luckTurnPrize", p.luckTurnPrize);
    v("luckTurnPrizeValue", p.luckTurnPrizeValue);
}

// Only the key "name" turns an empty string into null; other empty strings stay strings. Reading
// accepts null for every string, so both forms come back as empty.
ordered_json Write(const std::string& s, const char* key) {
    if (std::string(key) == "name" && s.empty()) return nullptr;
    return s;
}
// Takes what the other overloads do not: numbers, booleans and plain lists, which the JSON library
// converts itself.
template <typename V>
ordered_json Write(const V& v, const char*) {
    return v;
}
// Keys are names, not enum numbers, so each kind held needs an entry in the name table: kinds
// without one would share the empty key.
ordered_json Write(const std::map<ResourceType, std::int32_t>& m, const char*) {
    ordered_json out = ordered_json::object();
    for (const auto& [k, v] : m)
        out[ResourceTypeName(k)] = v;
    return out;
}
ordered_json Write(const std::vector<SpecialCard>& cards, const char*) {
    ordered_json out = ordered_json::array();
    for (const auto& c : cards)
        out.push_back({{"mType", c.mType}, {"mID", c.mID}});
    return out;
}

// Declared ahead of its body because the map and list overloads below call it for their elements.
template <typename V>
void Read(const ordered_json& j, V& v);

void Read(const ordered_json& j, std::string& s) {
    s = j.is_null() ? std::string() : j.get<std::string>();
}
// All or nothing: one unknown name or bad amount throws before the move, and the caller's map
// stays as it was. Amounts go through the checked integer Read.
void Read(const ordered_json& j, std::map<ResourceType, std::int32_t>& m) {
    if (!j.is_object()) throw std::runtime_error("not a map");
    std::map<ResourceType, std::int32_t> read;
    for (const auto& [k, v] : j.items()) {
        const auto type = ResourceTypeFromName(k);
        if (!type) throw std::runtime_error("unknown resource " + k);
        Read(v, read[*type]);
    }
    m = std::move(read);
}
// A card lacking either key makes at() throw, which refuses the whole list rather than dropping
// that card.
void Read(const ordered_json& j, std::vector<SpecialCard>& cards) {
    std::vector<SpecialCard> read;
    if (!j.is_array()) throw std::runtime_error("not a list");
    for (const auto& c : j) {
        SpecialCard card;
        Read(c.at("mType"), card.mType);
        Read(c.at("mID"), card.mID);
        read.push_back(card);
    }
    cards = std::move(read);
}
void Read(const ordered_json& j, std::vector<std::int32_t>& list) {
    if (!j.is_array()) throw std::runtime_error("not a list");
    // Sized from the stored list, so it replaces the default instead of adding to it: a stored [5,
    // 8] gives two entries, and [] gives none.
    std::vector<std::int32_t> read(j.size());
    for (std::size_t i = 0; i < j.size(); ++i)
        Read(j[i], read[i]);
    list = std::move(read);
}
// bool counts as an integral type, so without this overload the template below would take it and
// refuse true and false as non-integers.
void Read(const ordered_json& j, bool& b) {
    if (!j.is_boolean()) throw std::runtime_error("not a boolean");
    b = j.get<bool>();
}
// Stored numbers are checked before they are converted: a value past its type's range is an
// undefined conversion, and one near it overflows at the next increment. Integers keep half
// their type's range as headroom, floating values must be finite and of a size play can reach.
template <typename V>
void Read(const ordered_json& j, V& v) {
    if constexpr (std::is_integral_v<V>) {
        if (!j.is_number_integer()) throw std::runtime_error("not an integer");
        // For a 32-bit field the limit is 2147483647 / 2 = 1073741823, accepted on either side of
        // zero. An unsigned JSON number is compared as unsigned, so a huge one cannot wrap to a
        // negative and pass.
        constexpr auto limit = static_cast<std::int64_t>(std::numeric_limits<V>::max() / 2);
        const bool fits = j.is_number_unsigned()
                              ? j.get<std::uint64_t>() <= static_cast<std::uint64_t>(limit)
                              : j.get<std::int64_t>() >= -limit && j.get<std::int64_t>() <= limit;
        if (!fits) throw std::runtime_error("out of range");
    } else if constexpr (std::is_floating_point_v<V>) {
        if (!j.is_number()) throw std::runtime_error("not a number");
        const double d = j.get<double>();
        if (!std::isfinite(d) || std::fabs(d) > 1e12) throw std::runtime_error("out of range");
    }
    // Types that are neither integral nor floating, such as the list of strings, arrive here
    // unchecked by the branches above; the library's own exception reports a wrong kind.
    v = j.get<V>();
}

// The balances a player holds are never below zero.
void CheckBalances(PlayerData& p, const PlayerData& fresh) {
    // Zero passes, since charges can be used up. A stored mUnDoTime of -1 becomes 5, the
    // new-record value, not 0.
    auto check = [](const char* key, auto& field, auto fallback) {
        if (field >= 0) return;
        Platform::Log::Warning("PlayerData key {} is below zero; kept its new value", key);
        field = fallback;
    };
    check("mGold", p.mGold, fresh.mGold);
    check("mCash", p.mCash, fresh.mCash);
    check("mUnDoTime", p.mUnDoTime, fresh.mUnDoTime);
    check("mMagicBanTime", p.mMagicBanTime, fresh.mMagicBanTime);
}
}  // namespace

ordered_json PlayerData::ToJson() const {
    ordered_json doc = ordered_json::object();
    // Fields sees a const record here, so writing cannot change it.
    Fields(*this, [&doc](const char* key, const auto& field) { doc[key] = Write(field, key); });
    return doc;
}

PlayerData PlayerData::FromJson(const ordered_json& doc) {
    PlayerData p;
    Fields(p, [&doc](const char* key, auto& field) {
        auto it = doc.find(key);
        // A key the document lacks, as in a save made before the field existed, keeps its
        // new-record value. Keys in the document that the list does not name are ignored.
        if (it == doc.end()) return;
        // Read works on a copy, so a throw halfway leaves the field whole. A mUnDoTime stored as
        // the text "7" is refused and stays 5.
        auto copy = field;
        try {
            Read(*it, copy);
            field = std::move(copy);
        } catch (const std::exception& e) {
            Platform::Log::Warning("PlayerData key {} is not readable ({}); kept its new value",
                                   key, e.what());
        }
    });
    CheckBalances(p, PlayerData{});
    return p;
}

}  // namespace Economy
