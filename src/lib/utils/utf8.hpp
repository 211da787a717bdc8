#pragma once

#include <string>
#include <string_view>

namespace quillo {

/// The text with U+FFFD in place of each byte that is no part of a well-formed character.
std::string validUtf8(std::string_view text);

/// The text with each byte that is no part of a well-formed character read as the character of its number,
/// as `bytesAsCharacters` would carry it: files of earlier versions held such bytes raw.
std::string strayBytesAsCharacters(std::string_view text);

/// The first `count` characters of a UTF-8 text.
std::string_view firstCharacters(std::string_view text, std::size_t count);

/// At most `limit` bytes of a UTF-8 text; a character that the cut would split is dropped.
std::string cutToBytes(const std::string& text, std::size_t limit);

/// Carries any bytes in a valid text: each becomes the character of its number, U+0000 to U+00FF.
std::string bytesAsCharacters(std::string_view bytes);

/// The way back. Of a higher character, the lowest eight bits remain.
std::string charactersAsBytes(std::string_view text);

} // namespace quillo
