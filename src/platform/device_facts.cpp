/*
 * Collects what the engine is told about the machine: system name and release, model, processor,
 * device id, language and region. The id comes from a file in the documents folder, or is drawn
 * and written there when the file holds no valid one. Language and region come from the same
 * environment variables, asked in different orders.
 */
#include "platform/device_facts.hpp"

#include "engine/core/whole_file.hpp"
#include "platform/environment.hpp"

#include <sys/utsname.h>

#include <algorithm>
#include <fstream>
#include <random>

namespace platform {
namespace {

struct Locale {
    std::string language = "en";
    std::string country = "US";
};

// Accepts "de" and "fil", but not "C", "POSIX" or "419".
bool isCode(std::string_view text, char firstLetter, char lastLetter) {
    return (text.size() == 2 || text.size() == 3) &&
           std::all_of(text.begin(), text.end(), [=](char c) { return c >= firstLetter && c <= lastLetter; });
}

/// Reads "pt_BR.UTF-8", or the first of "de:en". What names no language, as "C" and "POSIX", is English.
Locale parseLocale(std::string_view name) {
    name = name.substr(0, name.find_first_of(".@:"));
    const auto language = name.substr(0, name.find_first_of("_-"));
    // The minimum keeps the start inside the name: for "de" it is 2 rather than 3, where substr
    // would throw. The country is then empty.
    const auto country = name.substr(std::min(language.size() + 1, name.size()));

    // Each part falls back by itself, so "de" gives "de" with "US".
    Locale locale;
    if (isCode(language, 'a', 'z'))
        locale.language = language;
    if (isCode(country, 'A', 'Z'))
        locale.country = country;
    return locale;
}

std::string firstLine(const std::filesystem::path& file) {
    std::string line;
    std::getline(std::ifstream(file), line);
    return line;
}

std::string keptDeviceId(const std::filesystem::path& file) {
    constexpr std::string_view digits = "0123456789abcdef";
    constexpr std::size_t length = 32;
    std::string id = firstLine(file);
    // A missing, cut off or altered file fails this test, and a new id is drawn.
    if (id.size() == length && id.find_first_not_of(digits) == std::string::npos) {
        // Earlier versions left it readable by all.
        std::error_code ignored;
        std::filesystem::permissions(
            file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write, ignored);
        return id;
    }

    std::random_device random;
    id.resize(length);
    std::generate(id.begin(), id.end(), [&] { return digits[random() % digits.size()]; });
    // Whole or not at all: a kill or a power cut must not leave an empty file that a later start replaces.
    engine::replaceFile(file, id + '\n');
    return id;
}

} // namespace

engine::DeviceFacts readDeviceFacts(const std::filesystem::path& documents) {
    utsname system{};
    uname(&system);
    const std::string model = firstLine("/sys/class/dmi/id/product_name");
    // With LANGUAGE "de:en", LANG "en_GB.UTF-8" and the others unset, the interface language is
    // "de", while the locale's language is "en" and the country "GB".
    const Locale interface = parseLocale(firstVariable({"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}));
    const Locale region = parseLocale(firstVariable({"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"}));
    return {.platformName = system.sysname,
            .platformVersion = system.release,
            .model = model.empty() ? "Desktop" : model,
            .architecture = system.machine,
            .deviceId = keptDeviceId(documents / "deviceId.txt"),
            .uiLanguage = interface.language,
            .localeLanguage = region.language,
            .country = region.country};
}

} // namespace platform
