#include "service/kid_routes.hpp"

#include "service/credentials.hpp"
#include "service/family_json.hpp"

namespace service {
namespace {

std::optional<Parent> parentOf(const Call& call, FamilyStore& store) {
    return signedIn(store, call.param("email").value_or(""), call.param("password").value_or(""));
}

Reply list(const Call& call, FamilyStore& store) {
    const auto parent = parentOf(call, store);
    if (!parent)
        return notAuthorized();
    return reply(200, kidsJson(store.kids(parent->id)));
}

Reply create(const Call& call, FamilyStore& store, const Clock& clock) {
    // Half a pair of credentials is wrong credentials, not a child without an account.
    std::optional<std::int64_t> parentId;
    if (call.param("email") || call.param("password")) {
        const auto parent = parentOf(call, store);
        if (!parent)
            return notAuthorized();
        parentId = parent->id;
    }
    Errors errors;
    const auto fields = Fields(call.body, errors).kid(yearOf(clock()));
    if (!fields)
        return reply(422, errors);
    const auto kid = store.addKid(parentId, *fields);
    if (!kid)
        return reply(422, Errors{{"kids", {message::tooMany}}});
    return reply(201, kidJson(*kid, true));
}

Reply update(const Call& call, FamilyStore& store, const Clock& clock) {
    const auto parent = parentOf(call, store);
    if (!parent)
        return notAuthorized();
    const auto kid = store.kid(parent->id, *call.id);
    if (!kid)
        return notFound();
    Errors errors;
    const auto fields = Fields(call.body, errors).kid(yearOf(clock()), &kid->fields);
    if (!fields)
        return reply(422, errors);
    const Kid changed{kid->id, *fields};
    if (!store.updateKid(parent->id, changed))
        return notFound();
    return reply(200, kidJson(changed));
}

Reply remove(const Call& call, FamilyStore& store) {
    const auto parent = parentOf(call, store);
    if (!parent)
        return notAuthorized();
    if (!store.removeKid(parent->id, *call.id))
        return notFound();
    return {204, std::nullopt};
}

} // namespace

void addKidRoutes(Router& router, FamilyStore& store, Clock clock) {
    router.add({"GET", "/kids.json", [&store](const Call& call) { return list(call, store); }});
    router.add({"POST", "/kids.json",
                [&store, clock](const Call& call) { return create(call, store, clock); }, true});
    router.add({"PUT", "/kids/{id}.json",
                [&store, clock](const Call& call) { return update(call, store, clock); }, true});
    router.add({"DELETE", "/kids/{id}.json", [&store](const Call& call) { return remove(call, store); }});
}

} // namespace service
