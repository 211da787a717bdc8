#pragma once

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace service {

/// What was refused, by field: {"email": ["is invalid"]}. The game shows texts of its own for the keys.
using Errors = std::map<std::string, std::vector<std::string>>;

namespace message {
inline constexpr const char* blank = "can't be blank";
inline constexpr const char* invalid = "is invalid";
inline constexpr const char* tooLong = "is too long";
inline constexpr const char* taken = "has already been taken";
inline constexpr const char* expired = "has expired";
inline constexpr const char* notFound = "not found";
inline constexpr const char* tooMany = "can't be more than three";
} // namespace message

inline constexpr std::size_t longestEmail = 254;

/// Without the spaces, tabs and line breaks around it.
std::string_view trimmed(std::string_view text);

/// Trimmed and in lower case, as e-mails are stored and compared.
std::string normalEmail(std::string_view email);

/// Why an e-mail in normal form is refused, or nothing when it is fine.
std::optional<std::string> emailProblem(std::string_view email);

/// A child's record as it is stored.
struct KidFields {
    std::string nickname;
    std::string gender;
    int birthYear = 0;
    int birthMonth = 0;
};

/// Reads the fields of a JSON object, puts what it refuses into `errors` under the field's key, and gives
/// nothing for those. A field that is missing or null is blank.
class Fields {
public:
    Fields(const nlohmann::json& object, Errors& errors) : object_(object), errors_(errors) {}

    bool has(const std::string& key) const;

    /// Trimmed, and not blank.
    std::optional<std::string> name(const std::string& key);
    /// In normal form, and well formed.
    std::optional<std::string> email(const std::string& key);
    /// As typed, and not blank.
    std::optional<std::string> password(const std::string& key);
    /// A whole number, given as a number or as text.
    std::optional<int> wholeNumber(const std::string& key, int lowest, int highest);
    std::optional<std::string> gender(const std::string& key);

    /// A text of a field with no message of its own: anything else, or a long one, is left out.
    std::optional<std::string> note(const std::string& key) const;

    /// A child's record, checked for the given year. Fields missing from it keep those of `current`, when
    /// there is one.
    std::optional<KidFields> kid(int currentYear, const KidFields* current = nullptr);

    void refuse(const std::string& key, const std::string& message) { errors_[key].push_back(message); }

private:
    const nlohmann::json* field(const std::string& key) const;
    std::optional<std::string> text(const std::string& key);

    const nlohmann::json& object_;
    Errors& errors_;
};

} // namespace service
