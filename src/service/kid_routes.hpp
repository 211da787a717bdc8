#pragma once

#include "service/clock.hpp"
#include "service/family_store.hpp"
#include "service/router.hpp"

namespace service {

/// A family's children, reached with the parent's e-mail and password in the query; and children made before
/// there is a parent, with none.
void addKidRoutes(Router& router, FamilyStore& store, Clock clock);

} // namespace service
