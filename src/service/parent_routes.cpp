/*
 * Handles sign-up, sign-in, changes to a parent and the two steps of a password reset. Handlers
 * that read several fields gather the faults in one `Errors` and write to the store only when it
 * is empty, so one reply can name them all. For a reset, the first step stores a token's digest
 * and mails the token, and the second takes the token back with the new password. The registered
 * functions hold the store, sign-ins and outbox by reference, so these must outlive the router.
 */
#include "service/parent_routes.hpp"

#include "service/family_json.hpp"
#include "service/passwords.hpp"
#include "service/reset_tokens.hpp"

#include <algorithm>

namespace service {
namespace {

// The reset mail says "within an hour" in its own words, so the two must change together.
constexpr auto resetTokenLife = std::chrono::hours(1);

/// A text field as sent, or an empty one for anything else: for credentials, which are only compared.
std::string textIn(const nlohmann::json& body, const std::string& key) {
    // `find` gives `end()` on anything but an object, so such a body yields empty credentials and
    // does not throw.
    const auto found = body.find(key);
    return found != body.end() && found->is_string() ? found->get<std::string>() : std::string();
}

/// The children of a sign-up, or nothing when one of them is refused. The game shows one message for all.
std::optional<std::vector<FamilyEntry>> familyEntries(const nlohmann::json& body, int currentYear,
                                                      FamilyStore& store, Errors& errors) {
    const auto kids = body.find("kids");
    // No children is a valid sign-up and gives an empty list; nothing at all is returned only
    // after a fault was noted under "kids".
    if (kids == body.end() || kids->is_null())
        return std::vector<FamilyEntry>();
    const auto refuse = [&](const char* message) {
        errors["kids"].push_back(message);
        return std::nullopt;
    };
    if (!kids->is_array())
        return refuse(message::invalid);
    // Checked before the loop, which compares each adopted child with those before it, so that
    // work stays bounded. A family of exactly `largestFamily` passes.
    if (kids->size() > largestFamily)
        return refuse(message::tooMany);
    std::vector<FamilyEntry> entries;
    for (const auto& record : *kids) {
        if (!record.is_object())
            return refuse(message::invalid);
        // Faults of single fields are dropped here: whatever is wrong with a child, the reply says
        // only that "kids" is invalid.
        Errors ignored;
        const auto fields = Fields(record, ignored).kid(currentYear);
        const auto id = record.find("id");
        // A missing or null id means a new child. An id of 7 asks to adopt that child, while "7"
        // and 7.5 are refused.
        if (!fields || (id != record.end() && !id->is_null() && !id->is_number_integer()))
            return refuse(message::invalid);
        FamilyEntry entry{std::nullopt, *fields};
        if (id != record.end() && !id->is_null()) {
            entry.adopt = id->get<std::int64_t>();
            // With the ids 7, null and 7, the third is refused. New children have an empty
            // `adopt`, which never equals an id, so there may be several of them.
            const bool twice = std::any_of(entries.begin(), entries.end(), [&](const FamilyEntry& other) {
                return other.adopt == entry.adopt;
            });
            // Another parent's child and no child at all look the same from outside.
            if (twice || !store.isAdoptable(*entry.adopt))
                return refuse(message::invalid);
        }
        entries.push_back(entry);
    }
    return entries;
}

Reply signUp(const Call& call, FamilyStore& store, const Clock& clock) {
    Errors errors;
    Fields fields(call.body, errors);
    const auto name = fields.name("name");
    const auto email = fields.email("email");
    const auto password = fields.password("password");
    const auto entries = familyEntries(call.body, yearOf(clock()), store, errors);
    // This early look lets a taken address be reported along with the other faults. It does not
    // settle the matter, as another sign-up may take the address before the family is created.
    if (email && store.hasEmail(*email))
        fields.refuse("email_taken", message::taken);
    // The dereferences below rely on this return: each value that came back empty must have left
    // an error.
    if (!errors.empty())
        return reply(422, errors);

    // The password is hashed only here, so a refused form costs no hashing.
    const NewParent parent{*name,
                           *email,
                           hashPassword(*password),
                           fields.note("referral_channel"),
                           fields.note("locale"),
                           fields.note("app")};
    const auto result = store.createFamily(parent, *entries);
    // The store can still refuse what passed above, if the data changed in between. Any refusal
    // other than a taken e-mail is put down to the children.
    if (const auto* refusal = std::get_if<Refusal>(&result)) {
        if (*refusal == Refusal::emailTaken)
            return reply(422, Errors{{"email_taken", {message::taken}}});
        return reply(422, Errors{{"kids", {message::invalid}}});
    }
    const auto& family = std::get<Family>(result);
    auto json = parentJson(family.parent);
    json["newly_created"] = true;
    json["kids"] = nlohmann::json::array();
    for (const FamilyMember& member : family.members)
        json["kids"].push_back(kidJson(member.kid, member.newlyCreated));
    return reply(201, json);
}

SignIn signedIn(const Call& call, SignIns& signIns) {
    return signIns.check(textIn(call.body, "email"), textIn(call.body, "password"), call.client);
}

Reply signIn(const Call& call, FamilyStore& store, SignIns& signIns) {
    const auto attempt = signedIn(call, signIns);
    if (!attempt.parent)
        return refusal(attempt);
    auto json = parentJson(*attempt.parent);
    json["kids"] = kidsJson(store.kids(attempt.parent->id));
    return reply(200, json);
}

Reply update(const Call& call, FamilyStore& store, SignIns& signIns) {
    const auto attempt = signedIn(call, signIns);
    const auto& parent = attempt.parent;
    if (!parent)
        return refusal(attempt);
    // A parent may change only their own account: one signed in as 4 who calls `/parents/5.json`
    // is turned away here.
    if (parent->id != *call.id)
        return notAuthorized();
    Errors errors;
    Fields fields(call.body, errors);
    // Starts as a copy, so a field that was not sent keeps its stored value. The fallbacks below
    // also put the old value back for a refused field, but the error then ends the request before
    // the store is touched.
    Parent changed = *parent;
    if (fields.has("name"))
        changed.name = fields.name("name").value_or(changed.name);
    // A blank new e-mail is none: the game sends the field whether or not the parent typed one.
    const auto newEmail = call.body.find("new_email");
    // The order matters: `get_ref` throws on anything but a string, so the type is tested first. A
    // number is not taken for blank but goes on to `fields.email`.
    if (newEmail != call.body.end() && !newEmail->is_null() &&
        !(newEmail->is_string() && trimmed(newEmail->get_ref<const std::string&>()).empty()))
        changed.email = fields.email("new_email").value_or(changed.email);
    if (!errors.empty())
        return reply(422, errors);
    // A failed update is always reported as a taken e-mail.
    if (!store.updateParent(changed))
        return reply(422, Errors{{"email_taken", {message::taken}}});
    return reply(200, parentJson(changed));
}

Mail resetMail(const Parent& parent, const std::string& token) {
    return {
        parent.email, "Your Quillo code for a new password",
        "Hello " + parent.name +
            ",\n\n"
            "Someone, we hope it was you, asked for a new password for your family's account in Quillo.\n"
            "Type this code in the game to choose one:\n\n"
            "    " +
            token +
            "\n\n"
            "The code works once, within an hour. If you did not ask for it, you can ignore this mail: your\n"
            "password stays as it is.\n\n"
            "The Quillo team\n"};
}

Reply askForReset(const Call& call, FamilyStore& store, Outbox& outbox, const Clock& clock) {
    Errors errors;
    const auto email = Fields(call.body, errors).email("email");
    if (!email)
        return reply(422, errors);
    const auto account = store.account(*email);
    if (!account)
        return reply(422, Errors{{"email", {message::notFound}}});
    // Only the digest goes to the store; the token itself leaves in the mail alone. It is stored
    // before the mail is written, so no mail carries a code the store has yet to learn. Asked for
    // at 12:00, it expires at 13:00.
    const std::string token = newResetToken();
    store.keepResetToken(account->parent.id, resetTokenDigest(token), unixSeconds(clock() + resetTokenLife));
    outbox.send(resetMail(account->parent, token));
    return reply(200, nlohmann::json::object());
}

Reply reset(const Call& call, FamilyStore& store, SignIns& signIns, const Clock& clock) {
    Errors errors;
    Fields fields(call.body, errors);
    // Read without `fields.email`, so a malformed address adds no error of its own; it simply
    // finds no account.
    const auto account = store.account(normalEmail(textIn(call.body, "email")));
    const std::string typed = textIn(call.body, "reset_password_token");
    const std::string digest = resetTokenDigest(typed);
    // Read once, so that the check and the redeeming judge the token's expiry by the same moment.
    const auto now = unixSeconds(clock());
    if (trimmed(typed).empty()) {
        fields.refuse("reset_password_token", message::blank);
    } else {
        // An unknown address counts as a missing token, so it gets the same "invalid" as a wrong
        // code. Only an expired token has a message of its own.
        const auto check =
            account ? store.checkResetToken(account->parent.id, digest, now) : TokenCheck::missing;
        if (check != TokenCheck::fits)
            fields.refuse("reset_password_token",
                          check == TokenCheck::expired ? message::expired : message::invalid);
    }
    // Read even when the token was refused, so that one reply can name both faults.
    const auto password = fields.password("new_password");
    // Past this return the account is known to exist: without one, both branches above refuse the
    // token.
    if (!errors.empty())
        return reply(422, errors);
    // Checked again as it is used up, so that two resets with one token cannot both succeed.
    if (!store.redeemResetToken(account->parent.id, digest, now, hashPassword(*password)))
        return reply(422, Errors{{"reset_password_token", {message::invalid}}});
    // Done only once the new password is stored, so that failures with the old one do not count
    // against the parent.
    signIns.forgetFailures(account->parent.email);
    return reply(200, parentJson(account->parent));
}

} // namespace

void addParentRoutes(Router& router, FamilyStore& store, SignIns& signIns, Outbox& outbox, Clock clock) {
    router.add({"POST", "/parents.json",
                [&store, clock](const Call& call) { return signUp(call, store, clock); }, true});
    router.add({"POST", "/parents/find_kid.json",
                [&store, &signIns](const Call& call) { return signIn(call, store, signIns); }, true});
    router.add({"PUT", "/parents/{id}.json",
                [&store, &signIns](const Call& call) { return update(call, store, signIns); }, true});
    router.add(
        {"POST", "/parents/password.json",
         [&store, &outbox, clock](const Call& call) { return askForReset(call, store, outbox, clock); },
         true});
    // "password" stands where the other PUT route has `{id}`, so the two patterns differ only in
    // what the router accepts as an id.
    router.add({"PUT", "/parents/password.json",
                [&store, &signIns, clock](const Call& call) { return reset(call, store, signIns, clock); },
                true});
}

} // namespace service
