#include "service/passwords.hpp"

#include <sodium.h>

#include <array>
#include <stdexcept>

namespace service {
namespace {

// The widely recommended minimum for Argon2id: the service runs inside the game, and one hash is made or
// checked on each of its threads at a time.
constexpr unsigned long long opsLimit = 2;
constexpr std::size_t memLimit = std::size_t{19} * 1024 * 1024;

} // namespace

std::string hashPassword(std::string_view password) {
    std::array<char, crypto_pwhash_STRBYTES> hash{};
    if (crypto_pwhash_str_alg(hash.data(), password.data(), password.size(), opsLimit, memLimit,
                              crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw std::runtime_error("Not enough memory to hash a password");
    return hash.data();
}

bool passwordMatches(const std::string& hash, std::string_view password) {
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

} // namespace service
