/*
 * Turns account operations into REST requests, choosing for each the fields to send and, for the
 * children of an account, the query that identifies the parent. Sign-in and the password
 * operations use member addresses built here, while the others rely on the REST client for theirs.
 * Every callback is wrapped before its request goes out, so the check for overlong texts runs
 * before the caller sees the reply.
 */
#include "lib/rest/parent_model.hpp"

#include "lib/rest/family_records.hpp"

namespace quillo {

using nlohmann::json;

namespace {

/// Far longer than any form lets anyone type: names, e-mails and nicknames are a line each.
constexpr std::size_t longestText = 4096;

// Walks the whole value, object keys included, and stops at the first text over the limit. Sizes
// are in bytes, so 4096 of them pass and 4097 do not.
bool holdsOverlongText(const json& value) {
    if (value.is_string())
        return value.get_ref<const std::string&>().size() > longestText;
    if (value.is_object())
        for (const auto& [key, member] : value.items())
            if (key.size() > longestText || holdsOverlongText(member))
                return true;
    if (value.is_array())
        for (const json& member : value)
            if (holdsOverlongText(member))
                return true;
    return false;
}

/// A reply with a text of megabytes would be stored whole, and the save data rewritten with it at every
/// change; it is refused as one that could not be read.
RestCallback refusingOverlongTexts(RestCallback callback) {
    // The lambda owns the callback, since the reply may come after the operation has returned. A
    // refused reply keeps its status but loses all its data, while an unsuccessful one is passed
    // on unchecked.
    return [callback = std::move(callback)](const RestResult& result) {
        if (result.success && holdsOverlongText(result.data))
            return callback(
                {.data = {{"parseError", "A text in the reply is too long"}}, .status = result.status});
        callback(result);
    };
}

} // namespace

void ParentModel::signIn(const Parent& parent, RestCallback callback) {
    // A fresh parent with two fields keeps everything else the caller has set, such as the name or
    // the children, out of the request.
    json record = toJson(Parent{.email = parent.email, .password = parent.password});
    // Each inner pair begins with a string, so the JSON library builds an object here and not an
    // array of arrays.
    record["kid"] = {{"nickname", ""}, {"gender", ""}, {"birthYear", ""}, {"birthMonth", ""}};
    restua_.post(memberUrl("find_kid"), record, refusingOverlongTexts(std::move(callback)));
}

void ParentModel::resetPassword(const Parent& parent, RestCallback callback) {
    restua_.post(memberUrl("password"), toJson(Parent{.email = parent.email}),
                 refusingOverlongTexts(std::move(callback)));
}

void ParentModel::updatePassword(const Parent& parent, RestCallback callback) {
    const Parent reset{.email = parent.email,
                       .resetPasswordToken = parent.resetPasswordToken,
                       .newPassword = parent.newPassword};
    restua_.put(memberUrl("password"), toJson(reset), refusingOverlongTexts(std::move(callback)));
}

void ParentModel::save(const Parent& parent, RestCallback callback) {
    restua_.save(parents, toJson(parent), refusingOverlongTexts(std::move(callback)));
}

// In this overload `kids` is the parameter, which hides the static resource of the same name.
void ParentModel::save(const Parent& parent, const std::vector<TypedKid>& kids, RestCallback callback) {
    Parent account = parent;
    // Clearing the copy's children leaves the caller's parent untouched and spares converting a
    // list that the typed children would replace.
    account.kids.reset();
    json record = toJson(account);
    json& list = record["kids"] = json::array();
    for (const TypedKid& kid : kids)
        list.push_back(toJson(kid));
    restua_.save(parents, record, refusingOverlongTexts(std::move(callback)));
}

void ParentModel::update(const Parent& parent, RestCallback callback) {
    // Only these five fields can be sent; the id is among them because `toJson` writes it for the
    // record to be changed. A new field on the parent is not sent until it is added here.
    const Parent change{.id = parent.id,
                        .name = parent.name,
                        .email = parent.email,
                        .password = parent.password,
                        .newEmail = parent.newEmail};
    restua_.update(parents, toJson(change), refusingOverlongTexts(std::move(callback)));
}

void ParentModel::findKids(const Parent& parent, RestCallback callback) {
    restua_.get(restua_.collectionUrl(kids, authenticationParams(parent)),
                refusingOverlongTexts(std::move(callback)));
}

void ParentModel::createKid(const Parent& parent, const TypedKid& kid, RestCallback callback) {
    restua_.saveParams(kids, toJson(kid), authenticationParams(parent),
                       refusingOverlongTexts(std::move(callback)));
}

void ParentModel::updateKid(const Parent& parent, const TypedKid& kid, RestCallback callback) {
    restua_.updateParams(kids, toJson(kid), authenticationParams(parent),
                         refusingOverlongTexts(std::move(callback)));
}

// The child's whole record goes with the request, not just its id, and the parent is identified by
// the query.
void ParentModel::deleteKid(const Parent& parent, const Kid& kid, RestCallback callback) {
    restua_.deleteParams(kids, toJson(kid), authenticationParams(parent),
                         refusingOverlongTexts(std::move(callback)));
}

// A parent with neither field gives an empty query, not an error, so the request still goes out
// and the service's reply decides.
Query ParentModel::authenticationParams(const Parent& parent) {
    Query query;
    if (parent.email)
        query.emplace_back("email", *parent.email);
    if (parent.password)
        query.emplace_back("password", *parent.password);
    return query;
}

// The parts are joined as site, collection path, member and suffix, with slashes between the first
// three; the member is therefore passed without a slash of its own.
std::string ParentModel::memberUrl(std::string_view member) const {
    return restua_.site(parents) + "/" + parents.collectionPath() + "/" + std::string(member) +
           std::string(Restua::urlSuffix);
}

// Uses the same resource as the account's children but sends no parent e-mail or password, unlike
// `createKid`.
void KidModel::save(const Kid& kid, RestCallback callback) {
    restua_.save(ParentModel::kids, toJson(kid), refusingOverlongTexts(std::move(callback)));
}

void KidModel::save(const TypedKid& kid, RestCallback callback) {
    restua_.save(ParentModel::kids, toJson(kid), refusingOverlongTexts(std::move(callback)));
}

} // namespace quillo
