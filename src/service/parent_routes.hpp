#pragma once

#include "service/clock.hpp"
#include "service/credentials.hpp"
#include "service/family_store.hpp"
#include "service/outbox.hpp"
#include "service/router.hpp"

namespace service {

/// Signing up, signing in, changing a parent's details, and resetting a forgotten password by mail.
void addParentRoutes(Router& router, FamilyStore& store, SignIns& signIns, Outbox& outbox, Clock clock);

} // namespace service
