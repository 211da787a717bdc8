/*
 * Copies, merges, searches and converts JSON tables, and renames their keys recursively.
 */
#include "lib/utils/table_util.hpp"

#include "lib/utils/to_text.hpp"

#include <nlohmann/json.hpp>

namespace quillo::tableUtil {
namespace {

using nlohmann::json;

void renameKeys(json& value, std::string (*rename)(std::string_view)) {
    if (!value.is_structured())
        return;
    // Inner values come first, since the step below moves them into a new object.
    for (json& inner : value)
        renameKeys(inner, rename);

    if (value.is_object()) {
        // Keys cannot be changed in place, so the object is rebuilt. When two keys become the
        // same, as "aB" and "a_b" do under `underscore`, the one visited later stays.
        json renamed = json::object();
        for (const auto& field : value.items())
            renamed[rename(field.key())] = std::move(field.value());
        value = std::move(renamed);
    }
}

} // namespace

json& merge(json& a, const json& b) {
    // `update` throws when given null, but turns a null `a` into an object by itself.
    if (!b.is_null())
        a.update(b);
    return a;
}

json clone(const json& table) {
    return table.is_null() ? json::object() : table;
}

json unionOf(const json& a, const json& b) {
    json both = clone(a);
    merge(both, b);
    return both;
}

bool find(const json& table, const json& value) {
    // In an object this compares the values, not the keys; null has nothing to iterate and gives
    // false.
    return std::find(table.begin(), table.end(), value) != table.end();
}

json stringify(const json& table) {
    json texts = clone(table);
    // A nested table becomes a single string of JSON.
    for (json& value : texts)
        value = toText(value);
    return texts;
}

json filter(const json& table, const std::vector<std::string>& keys) {
    json chosen = json::object();
    // `find` gives `end` for anything but an object, so a null table yields an empty object.
    for (const std::string& key : keys)
        if (const auto field = table.find(key); field != table.end() && !field->is_null())
            chosen[key] = *field;
    return chosen;
}

json& camelizeKeys(json& value) {
    renameKeys(value, camelCase);
    return value;
}

json& underscoreKeys(json& value) {
    renameKeys(value, underscore);
    return value;
}

} // namespace quillo::tableUtil
