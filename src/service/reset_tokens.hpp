#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace service {

// Both need libsodium to have been started with sodium_init.

inline constexpr std::size_t resetTokenLength = 10;

/// A fresh random token. A parent types it from a mail, so it is short and drawn from letters and digits
/// that cannot be taken for one another.
std::string newResetToken();

/// All that is kept of a token: a hash of it as typed, trimmed and in any case.
std::string resetTokenDigest(std::string_view typed);

} // namespace service
