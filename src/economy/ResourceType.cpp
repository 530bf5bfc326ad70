/*
 * Maps resource kinds to their names and back through one shared table, so a name that was written
 * can be read again.
 */
#include "economy/ResourceType.h"

#include <array>
#include <utility>

namespace Economy {

namespace {
// The count must equal the number of rows: a spare slot would hold a null name, which the search
// by name would then compare against.
constexpr std::array<std::pair<ResourceType, const char*>, 15> kNames{{
    {ResourceType::GOLD, "GOLD"},
    {ResourceType::None, "None"},
    {ResourceType::MONEY, "MONEY"},
    {ResourceType::diamond, "diamond"},
    {ResourceType::Undo, "Undo"},
    {ResourceType::Tips, "Tips"},
    {ResourceType::Score, "Score"},
    {ResourceType::item1, "item1"},
    {ResourceType::item2, "item2"},
    {ResourceType::item3, "item3"},
    {ResourceType::item4, "item4"},
    {ResourceType::item5, "item5"},
    {ResourceType::item6, "item6"},
    {ResourceType::item7, "item7"},
    {ResourceType::item8, "item8"},
}};
}  // namespace

std::string ResourceTypeName(ResourceType type) {
    for (const auto& [t, n] : kNames)
        if (t == type) return n;
    return {};
}

// The match is exact, including case: "gold" finds nothing.
std::optional<ResourceType> ResourceTypeFromName(const std::string& name) {
    for (const auto& [t, n] : kNames)
        if (name == n) return t;
    return std::nullopt;
}

}  // namespace Economy
