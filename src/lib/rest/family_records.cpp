/*
 * Converts children and parents to JSON for the service, reads them back from its replies, and
 * works out a child's age. Small helpers check presence and type field by field, so one bad field
 * does not spoil the rest of the record. A parent's children go through the same conversions as a
 * single child, so a change to those shows in both.
 */
#include "lib/rest/family_records.hpp"

#include "lib/rest/restua.hpp"
#include "lib/utils/string_util.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <ctime>

namespace quillo {
namespace {

using nlohmann::json;

void put(json& record, const char* key, const std::optional<std::string>& value) {
    if (value)
        record[key] = *value;
}

void put(json& record, const char* key, const std::optional<int>& value) {
    if (value)
        record[key] = *value;
}

std::optional<std::string> textOf(const json& record, const char* key) {
    const auto field = record.find(key);
    if (field == record.end() || !field->is_string())
        return std::nullopt;
    return field->get<std::string>();
}

/// A whole number, also one written as text, within the range that a date part can have.
std::optional<int> wholeNumberOf(const json& record, const char* key) {
    const auto field = record.find(key);
    if (field == record.end())
        return std::nullopt;
    std::optional<double> number;
    if (field->is_number())
        number = field->get<double>();
    else if (field->is_string())
        number = textToNumber(field->get<std::string>());
    // NaN fails the comparison with itself and infinity exceeds the bound, so neither reaches the
    // cast, and the bound also keeps the value within an int. As a number, 7.0 gives 7, while 7.5
    // is refused because it truncates to 7.
    if (!number || std::trunc(*number) != *number || std::abs(*number) > 1e6)
        return std::nullopt;
    return static_cast<int>(*number);
}

bool flagOf(const json& record, const char* key) {
    const auto field = record.find(key);
    return field != record.end() && field->is_boolean() && field->get<bool>();
}

/// An id goes back as the service gave it: a number when it is one.
json idJson(const std::string& id) {
    // At most 15 digits are converted, which fit a 64-bit integer, so `std::stoll` cannot
    // overflow. The text "42" goes out as the number 42; "a42" and longer ids stay text.
    const bool digits =
        !id.empty() && id.size() < 16 && std::ranges::all_of(id, [](char c) { return isDigit(c); });
    return digits ? json(std::stoll(id)) : json(id);
}

} // namespace

json toJson(const Kid& kid) {
    json record = json::object();
    if (!kid.id.empty())
        record["id"] = idJson(kid.id);
    record["nickname"] = kid.nickname;
    if (kid.gender)
        record["gender"] = genderCode(*kid.gender);
    put(record, "birthYear", kid.birthYear);
    put(record, "birthMonth", kid.birthMonth);
    return record;
}

json toJson(const TypedKid& typed) {
    json record = toJson(typed.kid);
    // The typed texts replace any numbers that the plain conversion wrote, and both keys are
    // present even when a text is empty.
    record["birthYear"] = typed.birthYear;
    record["birthMonth"] = typed.birthMonth;
    return record;
}

json toJson(const Parent& parent) {
    json record = json::object();
    if (parent.id)
        record["id"] = idJson(*parent.id);
    put(record, "name", parent.name);
    put(record, "email", parent.email);
    put(record, "password", parent.password);
    put(record, "newEmail", parent.newEmail);
    put(record, "resetPasswordToken", parent.resetPasswordToken);
    put(record, "newPassword", parent.newPassword);
    put(record, "referralChannel", parent.referralChannel);
    put(record, "locale", parent.locale);
    put(record, "app", parent.app);
    // An empty list is still sent, as an empty array; only an unset one leaves the key out.
    if (parent.kids) {
        json& kids = record["kids"] = json::array();
        for (const Kid& kid : *parent.kids)
            kids.push_back(toJson(kid));
    }
    return record;
}

Kid kidFromJson(const json& record) {
    if (!record.is_object())
        return {};
    return {.id = idOf(record),
            .nickname = textOf(record, "nickname").value_or(""),
            .gender = genderOfCode(textOf(record, "gender").value_or("")),
            .birthYear = saneBirthYear(wholeNumberOf(record, "birthYear")),
            .birthMonth = wholeNumberOf(record, "birthMonth"),
            .newlyCreated = flagOf(record, "newlyCreated")};
}

std::vector<Kid> kidsFromJson(const json& list) {
    std::vector<Kid> kids;
    if (list.is_array())
        for (const json& record : list)
            if (record.is_object())
                kids.push_back(kidFromJson(record));
    return kids;
}

Parent parentFromJson(const json& record) {
    if (!record.is_object())
        return {};
    Parent parent;
    // An empty id stays unset, so that `toJson` later leaves the key out instead of sending an
    // empty text.
    if (const std::string id = idOf(record); !id.empty())
        parent.id = id;
    parent.name = textOf(record, "name");
    parent.email = textOf(record, "email");
    parent.password = textOf(record, "password");
    // Unset children mean that the reply held no list, which differs from a list with no children
    // in it.
    if (const auto kids = record.find("kids"); kids != record.end() && kids->is_array())
        parent.kids = kidsFromJson(*kids);
    parent.newlyCreated = flagOf(record, "newlyCreated");
    return parent;
}

int getAgeInMonths(const Kid& kid, std::chrono::system_clock::time_point now) {
    if (!kid.birthYear || !kid.birthMonth)
        return 0;
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    // Fills the caller's own struct, where `std::localtime` would return one shared between calls.
    localtime_r(&seconds, &local);
    // `tm_year` counts from 1900 and `tm_mon` from 0, hence the two corrections. For a birth in
    // March 2015 and a date in January 2020 this is 24241 - 24183 = 58 months. Days are not
    // counted, so the age steps up on the first of the month.
    const int months =
        (local.tm_year + 1900) * 12 + (local.tm_mon + 1) - (*kid.birthYear * 12 + *kid.birthMonth);
    return std::max(months, 0);
}

} // namespace quillo
