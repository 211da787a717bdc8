/*
 * Checks and cleans what clients send. The free functions normalise and judge plain text; the
 * methods of `Fields` look a field up in a JSON object, pass it through them, and return the
 * cleaned value or note a refusal in the shared `Errors`. `text` is the common first step for the
 * fields that hold text and refuses missing or wrongly typed ones itself, so its callers just
 * return when it gives nothing. `kid` combines the single checks into a whole record.
 */
#include "service/validation.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace service {
namespace {

constexpr std::size_t longestName = 100;
constexpr int earliestBirth = 200; ///< Years before the current one.

bool hasControl(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char sign) {
        // As a signed char, the bytes of UTF-8 letters would be negative and count as below 0x20.
        const auto byte = static_cast<unsigned char>(sign);
        return byte < 0x20 || byte == 0x7f;
    });
}

// Takes 2015, 2015.0 and " 2015 " alike; 2015.5 and "2015a" give nothing.
std::optional<long long> wholeNumberIn(const nlohmann::json& value) {
    if (value.is_number_integer())
        return value.get<long long>();
    if (value.is_number_float()) {
        const double number = value.get<double>();
        // The bound keeps the cast within range, and below it a double still holds whole numbers
        // exactly.
        if (std::isfinite(number) && std::trunc(number) == number && std::abs(number) < 1e15)
            return static_cast<long long>(number);
        return std::nullopt;
    }
    if (value.is_string()) {
        const std::string_view text = trimmed(value.get_ref<const std::string&>());
        long long number = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        // The number must reach the end of the text, or "12abc" would pass as 12.
        if (error == std::errc() && end == text.data() + text.size() && !text.empty())
            return number;
    }
    return std::nullopt;
}

} // namespace

// The result is a view into the given text, which must outlive it. In "  a b " the first kept sign
// is at 2 and the last at 4, so three signs remain: "a b".
std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

std::string normalEmail(std::string_view email) {
    std::string normal(trimmed(email));
    // Changes only A to Z, whatever the locale, and leaves the bytes of other letters as they are.
    std::transform(normal.begin(), normal.end(), normal.begin(), [](char sign) {
        return sign >= 'A' && sign <= 'Z' ? static_cast<char>(sign - 'A' + 'a') : sign;
    });
    return normal;
}

std::optional<std::string> emailProblem(std::string_view email) {
    if (email.empty())
        return message::blank;
    const auto at = email.find('@');
    const std::string_view domain = at == std::string_view::npos ? "" : email.substr(at + 1);
    // The order matters: the search for a dot proves that the domain is not empty before its first
    // and last signs are read. There must be one "@" with something before it, and a dot inside
    // the domain, not at either end.
    const bool wellFormed =
        at != std::string_view::npos && at > 0 && domain.find('@') == std::string_view::npos &&
        domain.find('.') != std::string_view::npos && domain.front() != '.' && domain.back() != '.' &&
        email.find(' ') == std::string_view::npos && !hasControl(email) && email.size() <= longestEmail;
    if (!wellFormed)
        return message::invalid;
    return std::nullopt;
}

bool Fields::has(const std::string& key) const {
    return field(key) != nullptr;
}

// The pointer leads into the object given to the constructor, so it is good only as long as that
// object is there and unchanged.
const nlohmann::json* Fields::field(const std::string& key) const {
    const auto found = object_.find(key);
    return found == object_.end() || found->is_null() ? nullptr : &*found;
}

std::optional<std::string> Fields::text(const std::string& key) {
    const nlohmann::json* value = field(key);
    if (!value) {
        refuse(key, message::blank);
        return std::nullopt;
    }
    if (!value->is_string()) {
        refuse(key, message::invalid);
        return std::nullopt;
    }
    return value->get<std::string>();
}

std::optional<std::string> Fields::name(const std::string& key) {
    const auto value = text(key);
    if (!value)
        return std::nullopt;
    const std::string_view name = trimmed(*value);
    if (name.empty())
        refuse(key, message::blank);
    else if (name.size() > longestName)
        refuse(key, message::tooLong);
    else if (hasControl(name))
        refuse(key, message::invalid);
    else
        return std::string(name);
    return std::nullopt;
}

std::optional<std::string> Fields::email(const std::string& key) {
    const auto value = text(key);
    if (!value)
        return std::nullopt;
    std::string email = normalEmail(*value);
    if (const auto problem = emailProblem(email)) {
        refuse(key, *problem);
        return std::nullopt;
    }
    return email;
}

std::optional<std::string> Fields::password(const std::string& key) {
    auto value = text(key);
    // Trimmed only for this test; the value returned keeps its spaces, since they are part of the
    // password.
    if (value && trimmed(*value).empty()) {
        refuse(key, message::blank);
        return std::nullopt;
    }
    return value;
}

std::optional<int> Fields::wholeNumber(const std::string& key, int lowest, int highest) {
    const nlohmann::json* value = field(key);
    if (!value) {
        refuse(key, message::blank);
        return std::nullopt;
    }
    const auto number = wholeNumberIn(*value);
    // Both bounds are allowed. They are compared as long long, before the cast to int below, so a
    // huge number is refused and not cut down to one that fits.
    if (!number || *number < lowest || *number > highest) {
        refuse(key, message::invalid);
        return std::nullopt;
    }
    return static_cast<int>(*number);
}

std::optional<std::string> Fields::gender(const std::string& key) {
    auto value = text(key);
    if (value && *value != "F" && *value != "M") {
        refuse(key, message::invalid);
        return std::nullopt;
    }
    return value;
}

// Refuses nothing, so a bad note does not spoil the rest of the form.
std::optional<std::string> Fields::note(const std::string& key) const {
    const nlohmann::json* value = field(key);
    if (!value || !value->is_string() || value->get_ref<const std::string&>().size() > longestName)
        return std::nullopt;
    return value->get<std::string>();
}

std::optional<KidFields> Fields::kid(int currentYear, const KidFields* current) {
    // A null counts as missing here, so with a current record {"nickname": null} keeps the old
    // nickname.
    const auto keep = [&](const std::string& key) { return current && !has(key); };
    const auto nickname = keep("nickname") ? current->nickname : name("nickname");
    const auto gender = keep("gender") ? current->gender : this->gender("gender");
    // For the year 2024 this allows 1824 to 2024.
    const auto year = keep("birth_year")
                          ? current->birthYear
                          : wholeNumber("birth_year", currentYear - earliestBirth, currentYear);
    const auto month = keep("birth_month") ? current->birthMonth : wholeNumber("birth_month", 1, 12);
    // Tested only after all four were read, so that one reply can name all the refused fields.
    if (!nickname || !gender || !year || !month)
        return std::nullopt;
    return KidFields{*nickname, *gender, *year, *month};
}

} // namespace service
