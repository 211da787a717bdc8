#pragma once

#include "engine/core/random.hpp"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace quillo {

using Variables = std::map<std::string, double, std::less<>>;

/// Reduces an expression without blanks to a number. From the tightest binding to the loosest: calls
/// (random, sin, cos, tan, min, max) and parentheses; * / %; + -; > >= < <= == ~=; &&; ||.
/// A text that is malformed, nested too deeply or without a finite value comes back unchanged.
std::string evalMath(std::string_view text, engine::Random& random);

/// As `evalMath`, with blanks, "true" and "false" allowed. When variables are given, every word is read
/// as one, and an unknown one is 0.
std::string evalString(std::string_view text, engine::Random& random,
                       const std::optional<Variables>& variables = std::nullopt);

} // namespace quillo
