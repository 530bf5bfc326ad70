// The player record as stored: any text either is no JSON object, or reads into a record whose
// every number lies in its field's range and which writes out and reads back the same.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "economy/PlayerData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto doc = nlohmann::ordered_json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return 0;
    const Economy::PlayerData p = Economy::PlayerData::FromJson(doc);
    if (p.mGold < 0 || p.mCash < 0 || p.mUnDoTime < 0 || p.mMagicBanTime < 0) std::abort();
    const auto again = Economy::PlayerData::FromJson(p.ToJson());
    if (again.ToJson() != p.ToJson()) std::abort();
    return 0;
}
