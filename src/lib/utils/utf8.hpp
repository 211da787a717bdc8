#pragma once

#include <string>
#include <string_view>

namespace quillo {

/// The text with U+FFFD in place of each byte that is no part of a well-formed character.
std::string validUtf8(std::string_view text);

/// The first `count` characters of a UTF-8 text.
std::string_view firstCharacters(std::string_view text, std::size_t count);

} // namespace quillo
