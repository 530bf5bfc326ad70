// The design tables read from the assets (achievements, daily tasks, cash-out): any text gives
// a list of rows, never more rows than the table element holds, and a cell split into parts
// joins back into the same text.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "economy/AchievementTaskTableData.h"
#include "economy/CashoutSettingTableData.h"
#include "economy/DailyTaskTableData.h"

namespace {
template <typename T>
void Read(const std::string& xml) {
    const auto rows = Economy::XMLSerializationMaster::Serialization<T>(xml, "Table");
    std::size_t elements = 0;
    pugi::xml_document doc;
    if (doc.load_string(xml.c_str()))
        for (pugi::xml_node row = doc.child("Table").first_child(); row; row = row.next_sibling())
            elements += row.type() == pugi::node_element;
    if (rows.size() > elements) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string xml(reinterpret_cast<const char*>(data), size);
    Read<Economy::AchievementTaskTableData>(xml);
    Read<Economy::DailyTaskTableData>(xml);
    for (auto row :
         Economy::XMLSerializationMaster::Serialization<Economy::CashoutSettingTableData>(xml,
                                                                                          "Table"))
        (void)row.GetCashOutData();

    const std::string_view text(xml);
    for (const char split : {',', '|', ';'}) {
        std::string joined;
        const auto parts = Economy::XMLSerializationMaster::Split(text, split);
        for (std::size_t i = 0; i < parts.size(); ++i)
            joined.append(i ? std::string(1, split) : std::string()).append(parts[i]);
        if (joined != text) std::abort();
    }
    return 0;
}
