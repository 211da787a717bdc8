#pragma once

#include "service/clock.hpp"
#include "service/credentials.hpp"
#include "service/family_store.hpp"
#include "service/router.hpp"

namespace service {

/// A family's children, reached with the parent's e-mail and password in the query; and children made before
/// there is a parent, with none.
void addKidRoutes(Router& router, FamilyStore& store, SignIns& signIns, Clock clock);

} // namespace service
