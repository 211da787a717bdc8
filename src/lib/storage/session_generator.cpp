/*
 * Makes keys in two ways: `randomKey` joins readable parts to a run from the engine's random
 * numbers, while `secureKey` draws its characters from the system's secure source alone.
 */
#include "lib/storage/session_generator.hpp"

#include "lib/utils/string_util.hpp"
#include "lib/utils/time_util.hpp"

#include <array>

namespace quillo {
namespace {

constexpr std::string_view alphabet = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::size_t randomCharacters = 16;
constexpr std::size_t deviceCharacters = 6;
constexpr engine::Seconds sessionExpiry = std::chrono::minutes(20);

} // namespace

std::string SessionGenerator::randomKey(const std::optional<std::string>& suffix) {
    std::string key;
    while (key.size() < randomCharacters)
        key += random_.pick(alphabet);
    key += "_" + numberToText(now()) + "_" + numberToText(scheduler_.now().count());

    // A device id shorter than six characters is left out whole, because the unsigned subtraction
    // in `substr` would wrap around.
    if (const std::string& device = system_.device().deviceId; device.size() >= deviceCharacters)
        key += "_" + device.substr(device.size() - deviceCharacters);
    if (suffix)
        key += "_" + *suffix;
    return key;
}

std::string SessionGenerator::secureKey(std::size_t length) {
    // Bytes past the last whole multiple of the alphabet are drawn again, so that every character is as
    // likely.
    constexpr std::size_t fair = 256 / alphabet.size() * alphabet.size();
    std::string key;
    std::array<std::uint8_t, 32> bytes{};
    while (key.size() < length) {
        // With 62 characters `fair` is 4 * 62 = 248, so bytes 248 to 255 are skipped, and 247
        // gives index 61, the last.
        system_.secureRandom(bytes);
        for (const std::uint8_t byte : bytes)
            if (byte < fair && key.size() < length)
                key += alphabet[byte % alphabet.size()];
    }
    return key;
}

double SessionGenerator::now() const {
    return static_cast<double>(unixSeconds(system_.wallClock()));
}

bool SessionGenerator::isExpired(std::optional<double> time) const {
    // At exactly 20 minutes a time still counts: when `now` is 10000, 8800 is valid and 8799 has
    // expired.
    return !time || *time > now() || now() - *time > sessionExpiry.count();
}

} // namespace quillo
