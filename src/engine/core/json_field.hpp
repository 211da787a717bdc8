#pragma once

#include "engine/core/color.hpp"
#include "engine/core/geometry.hpp"
#include "engine/core/time.hpp"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

/// A file's content cannot be used. The message says where in it, and why.
struct FormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// A value of a hand-written JSON file, read strictly. It knows its place in the file, so whatever is
/// not as asked throws a `FormatError` like "bones[2].at: expected a number".
class JsonField {
public:
    /// Also refuses an object that has a key twice, where one of the two would be lost unnoticed.
    static JsonField parse(std::string_view text);

    [[noreturn]] void refuse(const std::string& why) const;

    bool isNull() const;
    bool isText() const;
    bool isList() const;

    double number() const; ///< Small enough to calculate with.
    double number(double low, double high) const;
    Duration seconds() const; ///< Not negative.
    Vec2 point() const;       ///< [x, y]
    Color color() const;      ///< "#rrggbb" or "#rrggbbaa"
    const std::string& text() const;

    std::vector<JsonField> items() const;
    std::vector<JsonField> items(std::size_t fewest, std::size_t most) const;

    /// The members of an object in file order; each knows its `key`.
    std::vector<JsonField> members() const;
    const std::string& key() const { return key_; }

    std::optional<JsonField> find(std::string_view key) const;
    JsonField get(std::string_view key) const;

    /// The items or members of a member that may be left out.
    std::vector<JsonField> itemsOf(std::string_view key) const;
    std::vector<JsonField> membersOf(std::string_view key) const;

    /// Refuses every other key: it is most likely a typo.
    void allowKeys(std::initializer_list<std::string_view> keys) const;

private:
    using Json = nlohmann::ordered_json;

    JsonField(std::shared_ptr<const Json> value, std::string place, std::string key = {});

    std::shared_ptr<const Json> value_; ///< Keeps the whole document alive.
    std::string place_;
    std::string key_;
};

} // namespace engine
