#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace Platform {
class DataFolder;
}

namespace Economy {

// Stored documents: named JSON texts in the data folder, "<name>.dat". Writes are atomic and
// keep the previous good copy ("<name>.dat.bak"). A document that does not parse is never read
// again nor overwritten silently: it is renamed "<name>.dat.<epoch ms>.broken", the error is
// logged, and the kept copy is used when it parses.
class PersistentMaster {
public:
    explicit PersistentMaster(Platform::DataFolder& folder) : folder_(folder) {}
    // The running game's data folder.
    static PersistentMaster Current();

    // Writes `data` as the document; false (logged) when the write fails.
    bool Save(const std::string& headName, const std::string& data, bool debug = false);
    // The document's text, or empty when it does not exist.
    std::string GetData(const std::string& headName);
    // Saves `object` compactly. Failures are logged as "保存-<name>-数据失败！：<why>".
    bool SaveJSON(const nlohmann::ordered_json& object, const std::string& headName,
                  bool debug = false);
    // The stored JSON object, or nullopt for no document (or none that parses, after moving it
    // aside and trying the kept copy).
    std::optional<nlohmann::ordered_json> GetJSONData(const std::string& headName);

private:
    Platform::DataFolder& folder_;
};

}  // namespace Economy
