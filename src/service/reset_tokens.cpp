/*
 * Makes the short tokens that a parent types to reset a password, and turns a typed one into the
 * digest it is known by. Both ends share one form, capitals and digits, so a token typed in lower
 * case or with spaces around it gives the same digest as the one sent.
 */
#include "service/reset_tokens.hpp"

#include "service/validation.hpp"

#include <sodium.h>

#include <algorithm>
#include <array>
#include <cctype>

namespace service {
namespace {

// No 0, O, 1, I or l. Its 32 signs take five bits of a random byte each, with no bias.
constexpr std::string_view alphabet = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
// 256 is a multiple of 32, so each sign stands for exactly eight byte values; with 33 signs some
// would come up more often.
static_assert(alphabet.size() == 32);

} // namespace

std::string newResetToken() {
    std::array<unsigned char, resetTokenLength> random{};
    randombytes_buf(random.data(), random.size());
    std::string token;
    for (const unsigned char byte : random)
        token += alphabet[byte % alphabet.size()];
    sodium_memzero(random.data(), random.size());
    return token;
}

std::string resetTokenDigest(std::string_view typed) {
    std::string token(trimmed(typed));
    std::transform(token.begin(), token.end(), token.begin(),
                   [](unsigned char sign) { return static_cast<char>(std::toupper(sign)); });
    std::array<unsigned char, crypto_generichash_BYTES> digest{};
    // Hashed with no key and no salt, so equal tokens give equal digests and a digest can be
    // looked up.
    crypto_generichash(digest.data(), digest.size(), reinterpret_cast<const unsigned char*>(token.data()),
                       token.size(), nullptr, 0);
    sodium_memzero(token.data(), token.size());
    // Two hex signs for each byte, and one more place for the closing zero that sodium_bin2hex
    // writes.
    std::array<char, crypto_generichash_BYTES * 2 + 1> hex{};
    sodium_bin2hex(hex.data(), hex.size(), digest.data(), digest.size());
    return hex.data();
}

} // namespace service
