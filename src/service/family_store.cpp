/*
 * Keeps parents, children and reset tokens in three SQLite tables. Each public call takes the
 * mutex first and then runs its statements; those that must read and write as one step also open a
 * Transaction, and returning before its commit leaves the data as it was. Conditions are mostly
 * written into the SQL itself, so the number of changed rows tells whether a call applied. E-mail
 * addresses are compared as given, so callers pass them in normal form.
 */
#include "service/family_store.hpp"

#include <algorithm>

namespace service {
namespace {

// AUTOINCREMENT so that the id of a removed child or parent never comes back for another one.
constexpr const char* schema = R"(
CREATE TABLE IF NOT EXISTS parents (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    name TEXT NOT NULL,
    email TEXT NOT NULL UNIQUE,
    password_hash TEXT NOT NULL,
    referral_channel TEXT,
    locale TEXT,
    app TEXT
);
CREATE TABLE IF NOT EXISTS kids (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    parent_id INTEGER REFERENCES parents(id) ON DELETE CASCADE,
    nickname TEXT NOT NULL,
    gender TEXT NOT NULL,
    birth_year INTEGER NOT NULL,
    birth_month INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS kids_by_parent ON kids(parent_id);
CREATE TABLE IF NOT EXISTS reset_tokens (
    parent_id INTEGER PRIMARY KEY REFERENCES parents(id) ON DELETE CASCADE,
    digest TEXT NOT NULL,
    expires_at INTEGER NOT NULL,
    wrong_tries INTEGER NOT NULL DEFAULT 0
);
)";

// kidIn reads these columns by position, so the two must change together. The space at the end
// lets a WHERE clause be appended.
constexpr const char* kidColumns = "SELECT id, nickname, gender, birth_year, birth_month FROM kids ";

Kid kidIn(const Statement& row) {
    return {row.integer(0),
            {row.text(1), row.text(2), static_cast<int>(row.integer(3)), static_cast<int>(row.integer(4))}};
}

// The result is only a view of the text, so the optional must outlive every use of the value. An
// absent text is stored as NULL, while an empty one stays an empty string.
SqlValue orNull(const std::optional<std::string>& text) {
    if (text)
        return std::string_view(*text);
    return nullptr;
}

} // namespace

FamilyStore::FamilyStore(const std::filesystem::path& file) : database_(file) {
    // Runs at every start. IF NOT EXISTS keeps existing tables and their rows, which also means
    // that a column added to the schema does not reach a file made earlier.
    database_.execute(schema);
}

std::optional<Account> FamilyStore::account(const std::string& email) {
    const std::lock_guard lock(mutex_);
    auto row = database_.query("SELECT id, name, email, password_hash FROM parents WHERE email = ?", {email});
    if (!row.next())
        return std::nullopt;
    return Account{{row.integer(0), row.text(1), row.text(2)}, row.text(3)};
}

bool FamilyStore::hasEmail(const std::string& email) {
    const std::lock_guard lock(mutex_);
    return database_.query("SELECT 1 FROM parents WHERE email = ?", {email}).next();
}

// The answer can be out of date once the lock is released, so createFamily repeats the same
// condition in its UPDATE.
bool FamilyStore::isAdoptable(std::int64_t kidId) {
    const std::lock_guard lock(mutex_);
    return database_.query("SELECT 1 FROM kids WHERE id = ? AND parent_id IS NULL", {kidId}).next();
}

std::variant<Family, Refusal> FamilyStore::createFamily(const NewParent& parent,
                                                        const std::vector<FamilyEntry>& entries) {
    const std::lock_guard lock(mutex_);
    Transaction transaction(database_);
    // Checked again here, since another sign-up may have come between the caller's checks and this one.
    if (database_.query("SELECT 1 FROM parents WHERE email = ?", {parent.email}).next())
        return Refusal::emailTaken;
    database_.run("INSERT INTO parents (name, email, password_hash, referral_channel, locale, app) "
                  "VALUES (?, ?, ?, ?, ?, ?)",
                  {parent.name, parent.email, parent.passwordHash, orNull(parent.referralChannel),
                   orNull(parent.locale), orNull(parent.app)});
    // The id is read before any child is inserted, since each insert replaces the last id.
    Family family{{database_.lastInsertId(), parent.name, parent.email}, {}};
    for (const FamilyEntry& entry : entries) {
        const auto& fields = entry.fields;
        // Adopting works only while the child has no parent. If the same id is listed twice, the
        // first UPDATE sets parent_id, the second changes 0 rows, and the whole sign-up is
        // dropped, parent included.
        if (entry.adopt) {
            if (database_.run("UPDATE kids SET parent_id = ?, nickname = ?, gender = ?, birth_year = ?, "
                              "birth_month = ? WHERE id = ? AND parent_id IS NULL",
                              {family.parent.id, fields.nickname, fields.gender,
                               std::int64_t{fields.birthYear}, std::int64_t{fields.birthMonth},
                               *entry.adopt}) != 1)
                return Refusal::kidUnavailable;
            family.members.push_back({{*entry.adopt, fields}, false});
        } else {
            database_.run("INSERT INTO kids (parent_id, nickname, gender, birth_year, birth_month) "
                          "VALUES (?, ?, ?, ?, ?)",
                          {family.parent.id, fields.nickname, fields.gender, std::int64_t{fields.birthYear},
                           std::int64_t{fields.birthMonth}});
            family.members.push_back({{database_.lastInsertId(), fields}, true});
        }
    }
    transaction.commit();
    return family;
}

bool FamilyStore::updateParent(const Parent& parent) {
    const std::lock_guard lock(mutex_);
    Transaction transaction(database_);
    // The parent's own row is left out, so that changing only the name is not refused for an
    // address that is already theirs.
    if (database_.query("SELECT 1 FROM parents WHERE email = ? AND id != ?", {parent.email, parent.id})
            .next())
        return false;
    database_.run("UPDATE parents SET name = ?, email = ? WHERE id = ?",
                  {parent.name, parent.email, parent.id});
    transaction.commit();
    return true;
}

std::vector<Kid> FamilyStore::kids(std::int64_t parentId) {
    const std::lock_guard lock(mutex_);
    return kidsLocked(parentId);
}

// The caller must hold mutex_ already. addKid needs the list in the middle of its own locked work,
// and locking a std::mutex twice on one thread is not allowed.
std::vector<Kid> FamilyStore::kidsLocked(std::int64_t parentId) {
    auto row = database_.query(std::string(kidColumns) + "WHERE parent_id = ? ORDER BY id LIMIT ?",
                               {parentId, static_cast<std::int64_t>(largestFamily)});
    std::vector<Kid> kids;
    while (row.next())
        kids.push_back(kidIn(row));
    return kids;
}

std::optional<Kid> FamilyStore::addKid(std::optional<std::int64_t> parentId, const KidFields& fields) {
    const std::lock_guard lock(mutex_);
    Transaction transaction(database_);
    // Count and insert share one lock and transaction, so two calls cannot both take the last
    // place. With a limit of 3, a parent with 2 children gets one more and a parent with 3 gets
    // nothing. A child without a parent is not counted.
    if (parentId && kidsLocked(*parentId).size() >= largestFamily)
        return std::nullopt;
    database_.run(
        "INSERT INTO kids (parent_id, nickname, gender, birth_year, birth_month) VALUES (?, ?, ?, ?, ?)",
        {parentId ? SqlValue(*parentId) : SqlValue(nullptr), fields.nickname, fields.gender,
         std::int64_t{fields.birthYear}, std::int64_t{fields.birthMonth}});
    Kid kid{database_.lastInsertId(), fields};
    transaction.commit();
    return kid;
}

std::optional<Kid> FamilyStore::kid(std::int64_t parentId, std::int64_t kidId) {
    const std::lock_guard lock(mutex_);
    // Both ids must match, so another parent's child looks just like one that does not exist.
    auto row = database_.query(std::string(kidColumns) + "WHERE id = ? AND parent_id = ?", {kidId, parentId});
    if (!row.next())
        return std::nullopt;
    return kidIn(row);
}

bool FamilyStore::updateKid(std::int64_t parentId, const Kid& kid) {
    const std::lock_guard lock(mutex_);
    const auto& fields = kid.fields;
    // SQLite counts a matched row as changed even when its values stay the same, so saving
    // identical fields still returns true.
    return database_.run("UPDATE kids SET nickname = ?, gender = ?, birth_year = ?, birth_month = ? "
                         "WHERE id = ? AND parent_id = ?",
                         {fields.nickname, fields.gender, std::int64_t{fields.birthYear},
                          std::int64_t{fields.birthMonth}, kid.id, parentId}) == 1;
}

bool FamilyStore::removeKid(std::int64_t parentId, std::int64_t kidId) {
    const std::lock_guard lock(mutex_);
    return database_.run("DELETE FROM kids WHERE id = ? AND parent_id = ?", {kidId, parentId}) == 1;
}

void FamilyStore::keepResetToken(std::int64_t parentId, const std::string& digest, std::int64_t expiresAt) {
    const std::lock_guard lock(mutex_);
    // parent_id is the primary key, so a parent has at most one token: a new one pushes out the
    // old and starts again with no wrong tries.
    database_.run("INSERT OR REPLACE INTO reset_tokens (parent_id, digest, expires_at, wrong_tries) "
                  "VALUES (?, ?, ?, 0)",
                  {parentId, digest, expiresAt});
}

TokenCheck FamilyStore::checkResetToken(std::int64_t parentId, const std::string& digest, std::int64_t now) {
    const std::lock_guard lock(mutex_);
    Transaction transaction(database_);
    std::string kept;
    std::int64_t expiresAt = 0;
    std::int64_t wrongTries = 0;
    {
        // The inner block ends this statement before the same table is written and the transaction
        // committed; the values needed later are kept in the variables outside it.
        auto row = database_.query(
            "SELECT digest, expires_at, wrong_tries FROM reset_tokens WHERE parent_id = ?", {parentId});
        if (!row.next())
            return TokenCheck::missing;
        kept = row.text(0);
        expiresAt = row.integer(1);
        wrongTries = row.integer(2);
    }
    // Digests are compared, not tokens: how long a comparison takes says nothing that helps to guess one.
    TokenCheck check = TokenCheck::fits;
    // Expiry is tested first, so a late guess removes the token and is not counted as a try. The
    // moment expires_at itself is already too late, which agrees with the strict comparison in
    // redeemResetToken.
    if (now >= expiresAt) {
        database_.run("DELETE FROM reset_tokens WHERE parent_id = ?", {parentId});
        check = TokenCheck::expired;
    } else if (kept != digest) {
        // wrongTries does not yet include this guess. With a limit of 5 and 4 stored, 4 + 1
        // reaches the limit and the token is deleted; this call still answers wrong, and the next
        // one finds it missing.
        if (wrongTries + 1 >= resetTokenTries)
            database_.run("DELETE FROM reset_tokens WHERE parent_id = ?", {parentId});
        else
            database_.run("UPDATE reset_tokens SET wrong_tries = wrong_tries + 1 WHERE parent_id = ?",
                          {parentId});
        check = TokenCheck::wrong;
    }
    // Needed after a wrong or expired token too, or the new count or the deletion would be lost.
    transaction.commit();
    return check;
}

bool FamilyStore::redeemResetToken(std::int64_t parentId, const std::string& digest, std::int64_t now,
                                   const std::string& passwordHash) {
    const std::lock_guard lock(mutex_);
    Transaction transaction(database_);
    // One DELETE both checks the token and uses it up, so of two calls with the same token only
    // one changes a row and goes on to set its password.
    if (database_.run("DELETE FROM reset_tokens WHERE parent_id = ? AND digest = ? AND expires_at > ?",
                      {parentId, digest, now}) != 1)
        return false;
    // In the same transaction as the DELETE: if this fails, the token is not used up without a new
    // password.
    database_.run("UPDATE parents SET password_hash = ? WHERE id = ?", {passwordHash, parentId});
    transaction.commit();
    return true;
}

} // namespace service
