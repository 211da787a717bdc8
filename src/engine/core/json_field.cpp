/*
 * Parses a text once into a tree that its fields share, each pointing at one value and carrying
 * the path that led there. Stepping to an item or member extends the path; reading a value checks
 * its kind and range first. Failures end in `refuse`, which puts the path before the reason,
 * except those found while parsing, where no field exists yet.
 */
#include "engine/core/json_field.hpp"

#include <nlohmann/json.hpp>

#include <charconv>
#include <set>
#include <sstream>

namespace engine {
namespace {

// The limit, in either direction, for numbers read without a range of their own.
constexpr double largestNumber = 1e6;
constexpr int deepestNesting = 32; // Copying a value recurses.

} // namespace

JsonField::JsonField(std::shared_ptr<const Json> value, std::string place, std::string key)
    : value_(std::move(value)), place_(std::move(place)), key_(std::move(key)) {}

JsonField JsonField::parse(std::string_view text) {
    // One for each object the parser is inside, outermost first. The last keys together spell the
    // path to the current place.
    struct OpenObject {
        std::set<std::string> keys;
        std::string lastKey;
    };
    std::vector<OpenObject> open;
    // The parser calls this as it goes; returning true keeps what was parsed. Repeated keys have
    // to be caught here, since the finished tree holds a key once.
    const auto watch = [&open](int depth, Json::parse_event_t event, const Json& parsed) {
        if (depth > deepestNesting)
            throw FormatError("nested too deeply");
        if (event == Json::parse_event_t::object_start)
            open.emplace_back();
        if (event == Json::parse_event_t::object_end)
            open.pop_back();
        if (event != Json::parse_event_t::key)
            return true;
        open.back().lastKey = parsed.get<std::string>();
        if (open.back().keys.insert(open.back().lastKey).second)
            return true;
        std::string place;
        // Lists leave no trace in this path: a repeated "at" within an item of "bones" is reported
        // as "bones.at".
        for (const OpenObject& object : open)
            place += (place.empty() ? "" : ".") + object.lastKey;
        throw FormatError(place + ": given twice");
    };

    try {
        // A `FormatError` thrown by `watch` is not one of the library's exceptions, so it passes
        // the handler below unchanged.
        return {std::make_shared<const Json>(Json::parse(text, watch)), ""};
    } catch (const Json::exception& error) {
        const std::string message = error.what();
        throw FormatError(message.substr(message.find(' ') + 1)); // Without the library's error code.
    }
}

void JsonField::refuse(const std::string& why) const {
    // The outermost value has no place, so its message is the bare reason.
    throw FormatError(place_.empty() ? why : place_ + ": " + why);
}

bool JsonField::isNull() const {
    return value_->is_null();
}

bool JsonField::isText() const {
    return value_->is_string();
}

bool JsonField::isList() const {
    return value_->is_array();
}

double JsonField::number() const {
    return number(-largestNumber, largestNumber);
}

double JsonField::number(double low, double high) const {
    if (!value_->is_number())
        refuse("expected a number");
    const auto number = value_->get<double>();
    if (number < low || number > high)
        refuse((std::ostringstream() << "expected a number from " << low << " to " << high).str());
    return number;
}

Duration JsonField::seconds() const {
    return Seconds(number(0, largestNumber));
}

Vec2 JsonField::point() const {
    const auto pair = items(2, 2);
    return {pair[0].number(), pair[1].number()};
}

// Accepts exactly six or eight hex digits after the "#". The length is tested first, so that the
// later tests have characters to look at, and the parse must reach the end, which turns away
// "#12g456".
Color JsonField::color() const {
    const std::string& code = text();
    const char* end = code.data() + code.size();
    const bool hasAlpha = code.size() == 9;
    std::uint32_t bits = 0;
    if ((code.size() != 7 && !hasAlpha) || code[0] != '#' ||
        std::from_chars(&code[1], end, bits, 16).ptr != end)
        refuse(R"(expected a colour, "#rrggbb" or "#rrggbbaa")");
    // The last two digits are the alpha: "#ff000080" splits into ff0000 and 0x80 / 255, about 0.5.
    return hasAlpha ? Color::hex(bits >> 8).faded((bits & 0xff) / 255.0) : Color::hex(bits);
}

// The reference points into the shared document, so it lasts as long as some field of that
// document does.
const std::string& JsonField::text() const {
    if (!isText())
        refuse("expected a text");
    return value_->get_ref<const std::string&>();
}

std::vector<JsonField> JsonField::items() const {
    if (!isList())
        refuse("expected a list");
    std::vector<JsonField> items;
    // The pointer aims at the item but shares ownership of the whole document, so an item may
    // outlive the field it came from. The list's size before the push is the item's index, from 0.
    for (const Json& item : *value_)
        items.push_back({{value_, &item}, place_ + "[" + std::to_string(items.size()) + "]"});
    return items;
}

std::vector<JsonField> JsonField::items(std::size_t fewest, std::size_t most) const {
    auto all = items();
    if (all.size() < fewest)
        refuse("expected at least " + std::to_string(fewest) + " values");
    if (all.size() > most)
        refuse("expected at most " + std::to_string(most) + " values");
    return all;
}

std::vector<JsonField> JsonField::members() const {
    if (!value_->is_object())
        refuse("expected an object");
    std::vector<JsonField> members;
    for (const auto& [key, member] : value_->get_ref<const Json::object_t&>())
        members.push_back({{value_, &member}, place_.empty() ? key : place_ + "." + key, key});
    return members;
}

// Absence is not an error, but asking a value that is not an object is. A key whose value is null
// counts as found.
std::optional<JsonField> JsonField::find(std::string_view key) const {
    for (JsonField& member : members())
        if (member.key_ == key)
            return std::move(member);
    return std::nullopt;
}

JsonField JsonField::get(std::string_view key) const {
    auto member = find(key);
    // Blames the object, as the missing member has no place: `bones[2]: "at" is missing`.
    if (!member)
        refuse('"' + std::string(key) + "\" is missing");
    return std::move(*member);
}

std::vector<JsonField> JsonField::itemsOf(std::string_view key) const {
    const auto member = find(key);
    // Only a missing key gives an empty list; one that is present with another kind of value, null
    // included, is refused.
    return member ? member->items() : std::vector<JsonField>();
}

std::vector<JsonField> JsonField::membersOf(std::string_view key) const {
    const auto member = find(key);
    return member ? member->members() : std::vector<JsonField>();
}

void JsonField::allowKeys(std::initializer_list<std::string_view> keys) const {
    for (const JsonField& member : members()) {
        if (std::ranges::find(keys, member.key_) != keys.end())
            continue;
        std::string known;
        for (const std::string_view key : keys)
            known.append(known.empty() ? "" : ", ").append(key);
        // Refused by the member, so the message starts with the path of the unknown key itself.
        // The first one found ends the check.
        member.refuse("unknown key; known here: " + known);
    }
}

} // namespace engine
