#pragma once

#include "service/family_store.hpp"

#include <optional>
#include <string_view>

namespace service {

/// The parent with this e-mail and password, or nothing. The password is checked outside the store's lock,
/// since that is slow on purpose.
std::optional<Parent> signedIn(FamilyStore& store, std::string_view email, std::string_view password);

} // namespace service
