#pragma once

#include "engine/core/random.hpp"

#include <string>
#include <string_view>

/// A byte shift that keeps the stored password from a casual glance, and from nothing more.
namespace quillo::cryptor {

/// Any bytes in, as many bytes out.
std::string encrypt(std::string_view text, std::string_view key);
std::string decrypt(std::string_view text, std::string_view key);

/// Five pairs of a digit and a small letter.
std::string generateKey(engine::Random& random);

} // namespace quillo::cryptor
