#include "lib/storage/cryptor.hpp"

#include "lib/utils/string_util.hpp"

namespace quillo::cryptor {
namespace {

int shiftOf(std::string_view key) {
    std::uint64_t seed = 0;
    for (std::size_t i = 0; i < key.size(); ++i)
        if (isDigit(key[i]))
            seed += (i + 1) * (key[i] - '0');
    return engine::Random(seed).between(1, 20) * 5;
}

std::string shifted(std::string_view text, int shift) {
    std::string result(text);
    for (char& byte : result)
        byte = static_cast<char>(byte + shift); // Modulo 256.
    return result;
}

} // namespace

std::string encrypt(std::string_view text, std::string_view key) {
    return shifted(text, shiftOf(key));
}

std::string decrypt(std::string_view text, std::string_view key) {
    return shifted(text, -shiftOf(key));
}

std::string generateKey(engine::Random& random) {
    std::string key;
    for (int pair = 0; pair < 5; ++pair) {
        key += static_cast<char>(random.between('0', '9'));
        key += static_cast<char>(random.between('a', 'z'));
    }
    return key;
}

} // namespace quillo::cryptor
