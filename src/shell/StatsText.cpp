/*
 * Converts the statistics rows to their stored JSON text and back without touching any live
 * counters. Text nests one RowText string per member, and Parse undoes both layers, turning any
 * exception on the way into an empty result.
 */
#include "shell/StatsText.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/storage/StoredNumber.h"

namespace Shell {

namespace {

using ordered_json = nlohmann::ordered_json;

// Throws nlohmann's exceptions on text that is not a row of six integers.
StatsText::Row ParseRow(const std::string& text) {
    const auto j = ordered_json::parse(text);
    const auto& a = j.at("private_ad");
    // The length is checked first, so the loop below can index the array by the row's own size.
    if (!a.is_array() || a.size() != StatsText::kGameTypes)
        throw std::invalid_argument("not a row of six counters");
    StatsText::Row row{};
    for (std::size_t i = 0; i < row.size(); ++i) {
        // Nothing is clamped or replaced here: one unusable counter rejects the row, and through
        // Parse the whole text.
        if (!Platform::StoredInt32(a.at(i), row[i]))
            throw std::invalid_argument("a counter is not a whole number of its range");
    }
    return row;
}

}  // namespace

std::string StatsText::RowText(const Row& row) {
    ordered_json j;
    j["private_ad"] = row;
    return j.dump();
}

std::string StatsText::Text(const Rows& rows) {
    ordered_json j;
    for (std::size_t i = 0; i < kMembers.size(); ++i)
        j[kMembers[i]] = RowText(rows[i]);
    return j.dump();
}

std::optional<StatsText::Rows> StatsText::Parse(const std::string& text, std::string* error) {
    try {
        const auto j = ordered_json::parse(text);
        Rows rows{};
        // Looked up by name, so the order of members in the text does not matter and extra ones
        // are ignored.
        for (std::size_t i = 0; i < kMembers.size(); ++i)
            rows[i] = ParseRow(j.at(kMembers[i]).get<std::string>());
        return rows;
    } catch (const std::exception& e) {
        // The partly filled rows are local and dropped here; `error` may be null when the caller
        // wants no reason.
        if (error) *error = e.what();
        return std::nullopt;
    }
}

}  // namespace Shell
