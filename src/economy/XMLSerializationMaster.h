#pragma once

#include <charconv>
#include <cstdint>
#include <functional>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/log/Log.h"

namespace Economy {

// Converts cell text the same way on every device (the point is the decimal separator,
// whatever the locale). Surrounding blanks are ignored. False when the text is not a value of
// the type.
class SerializationTools {
public:
    static bool ChangeValueType(std::string_view text, std::int32_t& out);
    static bool ChangeValueType(std::string_view text, std::int64_t& out);
    static bool ChangeValueType(std::string_view text, float& out);
    static bool ChangeValueType(std::string_view text, bool& out);  // an integer, non-zero = true
};

// One marked field of a table record: the column that feeds it, its type's name and how to
// store a cell's text in it.
//
// A list cell holds several values separated by `split`. Made by List, the field is a list
// and every part is converted and added to it; made by Part, only part `partIndex` of the
// cell goes into the field.
template <typename T>
struct XMLAttribute {
    XMLAttribute() = default;
    XMLAttribute(std::string column, std::string typeName,
                 std::function<bool(T&, std::string_view)> store)
        : column(std::move(column)), typeName(std::move(typeName)), store(std::move(store)) {}

    std::string column;
    std::string typeName;
    // Stores the converted text; false when it does not convert (the field is left as it was).
    std::function<bool(T&, std::string_view)> store;
    char split = 0;  // 0: a plain cell
    bool toList = false;
    int partIndex = 0;
    std::string fieldName;  // for the warning about a missing part
    // To-list cells: empties the list before the parts are added.
    std::function<void(T&)> clearList;

    // A list field fed by a cell split at `split`; a cell that is empty or "0" leaves it unset.
    template <typename V>
    static XMLAttribute List(std::string column, std::vector<V> T::*field, char split,
                             const char* typeName, std::string fieldName) {
        XMLAttribute a{std::move(column), typeName, [field](T& t, std::string_view s) {
                           V v{};
                           if (!Convert(s, v)) return false;
                           (t.*field).push_back(std::move(v));
                           return true;
                       }};
        a.split = split;
        a.toList = true;
        a.fieldName = std::move(fieldName);
        a.clearList = [field](T& t) { (t.*field).clear(); };
        return a;
    }
    // `plain` fed by part `index` (0-based) of a cell split at `split`.
    static XMLAttribute Part(XMLAttribute plain, char split, int index, std::string fieldName) {
        plain.split = split;
        plain.partIndex = index;
        plain.fieldName = std::move(fieldName);
        return plain;
    }

    template <typename V>
    static bool Convert(std::string_view s, V& out) {
        if constexpr (std::is_same_v<V, std::string>) {
            out = std::string(s);
            return true;
        } else {
            return SerializationTools::ChangeValueType(s, out);
        }
    }

    template <typename Int>
    static XMLAttribute Integer(std::string column, Int T::*field, const char* typeName) {
        return {std::move(column), typeName, [field](T& t, std::string_view s) {
                    Int v{};
                    if (!SerializationTools::ChangeValueType(s, v)) return false;
                    t.*field = v;
                    return true;
                }};
    }
    static XMLAttribute Float(std::string column, float T::*field) {
        return {std::move(column), "Single", [field](T& t, std::string_view s) {
                    float v{};
                    if (!SerializationTools::ChangeValueType(s, v)) return false;
                    t.*field = v;
                    return true;
                }};
    }
    static XMLAttribute Text(std::string column, std::string T::*field) {
        return {std::move(column), "String", [field](T& t, std::string_view s) {
                    t.*field = std::string(s);
                    return true;
                }};
    }
    // Enums are written as 32-bit integers.
    template <typename E>
    static XMLAttribute Enum(std::string column, E T::*field, const char* typeName) {
        return {std::move(column), typeName, [field](T& t, std::string_view s) {
                    std::int32_t v{};
                    if (!SerializationTools::ChangeValueType(s, v)) return false;
                    t.*field = static_cast<E>(v);
                    return true;
                }};
    }
};

// Reads table rows into records. T provides `static const std::vector<XMLAttribute<T>>&
// Fields()` in field order.
class XMLSerializationMaster {
public:
    // The records of the rows under the top-level element `rootNodeName`, in file order. A row
    // with no known cell is dropped (logged); a cell that does not convert leaves its field at
    // the default (logged) and reading goes on. Text that is not well-formed XML or lacks the
    // root gives an empty list and a logged error. Non-element nodes (comments) are skipped.
    template <typename T>
    static std::vector<T> Serialization(const std::string& xml, const std::string& rootNodeName) {
        std::vector<T> result;
        pugi::xml_document doc;
        const pugi::xml_parse_result parsed = doc.load_string(xml.c_str());
        if (!parsed) {
            Platform::Log::Error("table XML is not well formed: {} at offset {}",
                                 parsed.description(), parsed.offset);
            return result;
        }
        const pugi::xml_node root = doc.child(rootNodeName.c_str());
        if (!root) {
            Platform::Log::Error("table XML has no element {}", rootNodeName);
            return result;
        }
        const auto& fields = T::Fields();
        int rowIndex = 0;
        for (pugi::xml_node row = root.first_child(); row; row = row.next_sibling()) {
            if (row.type() != pugi::node_element) continue;
            T record{};
            bool used = false;
            for (const auto& field : fields) {
                for (pugi::xml_node cell = row.first_child(); cell; cell = cell.next_sibling()) {
                    if (cell.type() != pugi::node_element || field.column != cell.name()) continue;
                    used = true;
                    OrginValueToField(field, cell.child_value(), record, rowIndex);
                    break;
                }
            }
            if (used)
                result.push_back(std::move(record));
            else
                Platform::Log::Error("table row {} matches no field", rowIndex);
            ++rowIndex;
        }
        return result;
    }

    template <typename T>
    static void OrginValueToField(const XMLAttribute<T>& handler, std::string_view value,
                                  T& instance, int rowIndex) {
        if (value.empty()) return;
        if (handler.split != 0 && handler.toList) {
            if (value == "0") return;
            if (handler.clearList) handler.clearList(instance);
            for (std::string_view part : Split(value, handler.split))
                Store(handler, part, instance, rowIndex);
            return;
        }
        if (handler.split != 0) {
            const std::vector<std::string_view> parts = Split(value, handler.split);
            if (handler.partIndex < 0 || handler.partIndex >= static_cast<int>(parts.size())) {
                Platform::Log::Warning(
                    "table field {}, row {}: {} has no part {}; the default is kept (check the "
                    "table or the code)",
                    handler.fieldName, rowIndex, handler.column, handler.partIndex);
                return;
            }
            value = parts[static_cast<std::size_t>(handler.partIndex)];
            if (value.empty()) return;
        }
        Store(handler, value, instance, rowIndex);
    }

    // The parts of `text` between the `split` characters (an empty part where two meet).
    static std::vector<std::string_view> Split(std::string_view text, char split) {
        std::vector<std::string_view> parts;
        std::size_t from = 0;
        for (;;) {
            const std::size_t at = text.find(split, from);
            parts.push_back(text.substr(from, at == std::string_view::npos ? at : at - from));
            if (at == std::string_view::npos) return parts;
            from = at + 1;
        }
    }

private:
    template <typename T>
    static void Store(const XMLAttribute<T>& handler, std::string_view value, T& instance,
                      int rowIndex) {
        if (!handler.store(instance, value))
            Platform::Log::Error("table error in row {}: the value \"{}\" of {} is not a {}: {}",
                                 rowIndex, value, handler.column, handler.typeName,
                                 "Input string was not in a correct format.");
    }
};

}  // namespace Economy
