#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillo {

/// A family's children live in the slots 1 to `kidSlots`.
inline constexpr int kidSlots = 3;

enum class Gender { female, male };

/// "F" or "M", as stored and sent.
inline std::string genderCode(Gender gender) {
    return gender == Gender::female ? "F" : "M";
}

inline std::optional<Gender> genderOfCode(std::string_view code) {
    for (const Gender gender : {Gender::female, Gender::male})
        if (genderCode(gender) == code)
            return gender;
    return std::nullopt;
}

/// The latest year that a year field can hold. A birth year read from a file or a reply is brought between
/// 0 and this, so that counting months from it cannot overflow.
inline constexpr int latestBirthYear = 9999;

inline std::optional<int> saneBirthYear(std::optional<int> year) {
    return year ? std::optional(std::clamp(*year, 0, latestBirthYear)) : std::nullopt;
}

struct Kid {
    std::string id; ///< Empty until the service has given one.
    std::string nickname;
    std::optional<Gender> gender;
    std::optional<int> birthYear;
    std::optional<int> birthMonth; ///< 1 to 12.
    bool newlyCreated = false;     ///< Set by the service on a record that the request made.

    friend bool operator==(const Kid&, const Kid&) = default;
};

/// A missing field differs from an empty one: storing the record leaves the stored field as it was.
struct Parent {
    std::optional<std::string> id; ///< Missing for a family without an account.
    std::optional<std::string> name;
    std::optional<std::string> email;
    std::optional<std::string> password;
    std::optional<std::vector<Kid>> kids;

    // Only sent or received, never stored.
    std::optional<std::string> newEmail;
    std::optional<std::string> resetPasswordToken;
    std::optional<std::string> newPassword;
    std::optional<std::string> referralChannel; ///< "Other" at sign-up, "parentCorner" later.
    std::optional<std::string> locale;
    std::optional<std::string> app;
    bool newlyCreated = false;

    friend bool operator==(const Parent&, const Parent&) = default;
};

} // namespace quillo
