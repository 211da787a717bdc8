#pragma once

#include "service/database.hpp"
#include "service/validation.hpp"

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace service {

inline constexpr std::size_t largestFamily = 3;

/// A reset token may be guessed this often before it is void.
inline constexpr std::int64_t resetTokenTries = 5;

struct Kid {
    std::int64_t id = 0;
    KidFields fields;
};

struct Parent {
    std::int64_t id = 0;
    std::string name;
    std::string email;
};

struct Account {
    Parent parent;
    std::string passwordHash;
};

struct NewParent {
    std::string name;
    std::string email; ///< In normal form.
    std::string passwordHash;
    std::optional<std::string> referralChannel;
    std::optional<std::string> locale;
    std::optional<std::string> app;
};

/// A child in a sign-up: a new one, or one without an account for the new parent to adopt.
struct FamilyEntry {
    std::optional<std::int64_t> adopt;
    KidFields fields;
};

/// A child, and whether it was made just now.
struct FamilyMember {
    Kid kid;
    bool newlyCreated = false;
};

struct Family {
    Parent parent;
    std::vector<FamilyMember> members; ///< In the order of the entries.
};

enum class Refusal { emailTaken, kidUnavailable };

enum class TokenCheck { fits, wrong, expired, missing };

/// Parents, their children and their reset tokens, in one SQLite file. Safe on any thread: each call holds
/// the connection alone, and briefly, since passwords are hashed by the caller before and after.
class FamilyStore {
public:
    explicit FamilyStore(const std::filesystem::path& file);

    std::optional<Account> account(const std::string& email);
    bool hasEmail(const std::string& email);

    /// Whether a new parent could adopt this child: it exists and has no account.
    bool isAdoptable(std::int64_t kidId);

    /// Makes a parent with their children, or nothing at all.
    std::variant<Family, Refusal> createFamily(const NewParent& parent,
                                               const std::vector<FamilyEntry>& entries);

    /// Changes the name and the e-mail; false when the e-mail is another parent's.
    bool updateParent(const Parent& parent);

    /// A parent's children, oldest record first.
    std::vector<Kid> kids(std::int64_t parentId);

    /// Adds a child to a family, or to none. Nothing when the family is full.
    std::optional<Kid> addKid(std::optional<std::int64_t> parentId, const KidFields& fields);

    std::optional<Kid> kid(std::int64_t parentId, std::int64_t kidId);

    /// False when the child is not this parent's.
    bool updateKid(std::int64_t parentId, const Kid& kid);
    bool removeKid(std::int64_t parentId, std::int64_t kidId);

    /// Replaces a parent's reset token.
    void keepResetToken(std::int64_t parentId, const std::string& digest, std::int64_t expiresAt);

    /// Checks a token without using it up; a wrong one counts as a try.
    TokenCheck checkResetToken(std::int64_t parentId, const std::string& digest, std::int64_t now);

    /// Sets the password when the token still fits, and ends the token; false when it did not fit.
    bool redeemResetToken(std::int64_t parentId, const std::string& digest, std::int64_t now,
                          const std::string& passwordHash);

private:
    std::vector<Kid> kidsLocked(std::int64_t parentId);

    std::mutex mutex_;
    Database database_;
};

} // namespace service
