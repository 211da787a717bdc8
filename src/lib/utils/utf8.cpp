/*
 * Validates, repairs and cuts UTF-8, and carries arbitrary bytes inside it. Both repairs share the
 * walk in `repaired` and differ in what they substitute for a stray byte. `charactersAsBytes`
 * undoes `bytesAsCharacters` exactly.
 */
#include "lib/utils/utf8.hpp"

#include <array>
#include <bit>

namespace quillo {
namespace {

bool isContinuation(unsigned char byte) {
    return (byte & 0xc0) == 0x80;
}

/// The bytes of the character that a text begins with; 0 when it is malformed.
std::size_t characterSize(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text.front());
    // The leading one bits give the length: 0xE2 is 11100010, so three bytes. None means ASCII,
    // and a single one marks a continuation byte, which cannot begin a character.
    const std::size_t size = std::countl_one(lead);
    if (size == 0)
        return 1;
    if (size == 1 || size > 4 || size > text.size())
        return 0;

    // The mask drops the length bits: for size 3 it is 0x0f, which leaves 2 of 0xE2.
    char32_t code = lead & (0x7f >> size);
    for (const unsigned char byte : text.substr(1, size - 1)) {
        if (!isContinuation(byte))
            return 0;
        code = code << 6 | (byte & 0x3f);
    }
    // A code below the lowest for its size is an overlong form: C0 80 decodes to 0, but two bytes
    // must hold at least 0x80. Size is 2 to 4 here, so the first two entries are fillers.
    constexpr std::array<char32_t, 5> lowestOfSize{0, 0, 0x80, 0x800, 0x10000};
    const bool isSurrogate = code >= 0xd800 && code <= 0xdfff;
    return code >= lowestOfSize[size] && code <= 0x10ffff && !isSurrogate ? size : 0;
}

/// The text with what `replace` makes of each byte that is no part of a well-formed character.
template <class Replace>
std::string repaired(std::string_view text, Replace replace) {
    std::string valid;
    valid.reserve(text.size());
    while (!text.empty()) {
        const std::size_t size = characterSize(text);
        // Both branches become a view; the string that `replace` returns lives until the end of
        // this statement, long enough to be appended.
        valid += size > 0 ? text.substr(0, size) : replace(text.substr(0, 1));
        // Just one byte is passed over after a failure, so that in E2 41 the "A" survives.
        text.remove_prefix(size > 0 ? size : 1);
    }
    return valid;
}

} // namespace

std::string validUtf8(std::string_view text) {
    return repaired(text, [](std::string_view) -> std::string { return "\uFFFD"; });
}

std::string strayBytesAsCharacters(std::string_view text) {
    return repaired(text, bytesAsCharacters);
}

std::string_view firstCharacters(std::string_view text, std::size_t count) {
    // Stops at the start of the character after the last wanted one: "aéb" with a count of 2 is
    // cut before byte 3. The count drops at character starts alone.
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!isContinuation(text[i]) && count-- == 0)
            return text.substr(0, i);
    return text;
}

std::string bytesAsCharacters(std::string_view bytes) {
    std::string text;
    // From 0x80 up, a byte takes two: 0xE9 becomes C3 A9.
    for (const unsigned char byte : bytes) {
        if (byte < 0x80)
            text += static_cast<char>(byte);
        else
            text += {static_cast<char>(0xc0 | byte >> 6), static_cast<char>(0x80 | (byte & 0x3f))};
    }
    return text;
}

std::string charactersAsBytes(std::string_view text) {
    std::string bytes;
    for (const unsigned char byte : text) {
        // Each continuation byte pushes six more bits into the last byte, and higher bits fall
        // off: C3 A9 gives back 0xE9.
        if (isContinuation(byte) && !bytes.empty())
            bytes.back() = static_cast<char>((bytes.back() & 0x03) << 6 | (byte & 0x3f));
        else
            bytes += static_cast<char>(byte);
    }
    return bytes;
}

std::string cutToBytes(const std::string& text, std::size_t limit) {
    if (text.size() <= limit)
        return text;
    std::size_t end = limit;
    // Steps back to the start of the character that the cut falls in: "aé" with a limit of 2 gives
    // "a".
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

} // namespace quillo
