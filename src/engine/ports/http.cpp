/*
 * Escapes text for a URL, one byte at a time.
 */
#include "engine/ports/http.hpp"

namespace engine {

std::string percentEncode(std::string_view value) {
    constexpr std::string_view unreserved =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~";
    constexpr std::string_view hex = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : value) {
        // Unsigned, so that the shift below gives an index from 0 to 15: the byte 0xE9 becomes
        // "%E9".
        const auto byte = static_cast<unsigned char>(c);
        if (unreserved.find(c) != std::string_view::npos)
            encoded += c;
        else
            encoded += {'%', hex[byte >> 4], hex[byte & 15]};
    }
    return encoded;
}

} // namespace engine
