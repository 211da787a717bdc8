/*
 * Each handler runs a chain of steps (sign in, find the child, read the fields, write to the
 * store) and returns the reply of the first step that fails. Credentials come from the query and
 * the child's fields from the body. The registered functions hold the store and the sign-ins by
 * reference, so both must outlive the router, while the clock is copied into them.
 */
#include "service/kid_routes.hpp"

#include "service/family_json.hpp"

namespace service {
namespace {

// A missing parameter is checked as an empty string, so leaving one out ends in the same check as
// a wrong one.
SignIn parentOf(const Call& call, SignIns& signIns) {
    return signIns.check(call.param("email").value_or(""), call.param("password").value_or(""), call.client);
}

Reply list(const Call& call, FamilyStore& store, SignIns& signIns) {
    const auto attempt = parentOf(call, signIns);
    const auto& parent = attempt.parent;
    if (!parent)
        return refusal(attempt);
    return reply(200, kidsJson(store.kids(parent->id)));
}

Reply create(const Call& call, FamilyStore& store, SignIns& signIns, const Clock& clock) {
    // Half a pair of credentials is wrong credentials, not a child without an account.
    std::optional<std::int64_t> parentId;
    if (call.param("email") || call.param("password")) {
        const auto attempt = parentOf(call, signIns);
        if (!attempt.parent)
            return refusal(attempt);
        // Copied out, since the attempt ends with this block. Without credentials it stays empty,
        // and the child is added with no parent.
        parentId = attempt.parent->id;
    }
    Errors errors;
    // The year is taken from the clock at each request, so a service that runs past New Year goes
    // on with the right one.
    const auto fields = Fields(call.body, errors).kid(yearOf(clock()));
    if (!fields)
        return reply(422, errors);
    const auto kid = store.addKid(parentId, *fields);
    if (!kid)
        return reply(422, Errors{{"kids", {message::tooMany}}});
    return reply(201, kidJson(*kid, true));
}

Reply update(const Call& call, FamilyStore& store, SignIns& signIns, const Clock& clock) {
    const auto attempt = parentOf(call, signIns);
    const auto& parent = attempt.parent;
    if (!parent)
        return refusal(attempt);
    // The id is dereferenced unchecked, so this handler fits only routes with `{id}` in their
    // path.
    const auto kid = store.kid(parent->id, *call.id);
    if (!kid)
        return notFound();
    Errors errors;
    const auto fields = Fields(call.body, errors).kid(yearOf(clock()), &kid->fields);
    if (!fields)
        return reply(422, errors);
    const Kid changed{kid->id, *fields};
    // The child may have been removed since it was looked up, so a failed update gets the same
    // answer as a failed lookup.
    if (!store.updateKid(parent->id, changed))
        return notFound();
    return reply(200, kidJson(changed));
}

Reply remove(const Call& call, FamilyStore& store, SignIns& signIns) {
    const auto attempt = parentOf(call, signIns);
    const auto& parent = attempt.parent;
    if (!parent)
        return refusal(attempt);
    if (!store.removeKid(parent->id, *call.id))
        return notFound();
    return {204, std::nullopt};
}

} // namespace

void addKidRoutes(Router& router, FamilyStore& store, SignIns& signIns, Clock clock) {
    router.add(
        {"GET", "/kids.json", [&store, &signIns](const Call& call) { return list(call, store, signIns); }});
    router.add({"POST", "/kids.json",
                [&store, &signIns, clock](const Call& call) { return create(call, store, signIns, clock); },
                true});
    router.add({"PUT", "/kids/{id}.json",
                [&store, &signIns, clock](const Call& call) { return update(call, store, signIns, clock); },
                true});
    router.add({"DELETE", "/kids/{id}.json",
                [&store, &signIns](const Call& call) { return remove(call, store, signIns); }});
}

} // namespace service
