#pragma once

#include <string>
#include <string_view>

namespace service {

// Both need libsodium to have been started with sodium_init.

/// An Argon2id hash with its salt and cost, in the text form that libsodium verifies. Throws
/// std::runtime_error when there is not enough memory for it.
std::string hashPassword(std::string_view password);

bool passwordMatches(const std::string& hash, std::string_view password);

} // namespace service
