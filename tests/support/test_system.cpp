/*
 * Supplies ready-made device facts and the parts of the test device that note requests or work out
 * the time. Requests to open or send something are kept in public lists for the test to read, and
 * nothing leaves the process.
 */
#include "support/test_system.hpp"

namespace support {
namespace {

// Fixes identity, language and country, so that the devices below differ only in platform,
// version, model and architecture.
engine::DeviceFacts englishDevice(std::string platform, std::string version, std::string model,
                                  std::string architecture) {
    return {.platformName = std::move(platform),
            .platformVersion = std::move(version),
            .model = std::move(model),
            .architecture = std::move(architecture),
            .deviceId = "0123456789abcdef",
            .uiLanguage = "en",
            .localeLanguage = "en",
            .country = "US"};
}

} // namespace

engine::DeviceFacts desktop() {
    return englishDevice("Linux", "6.1", "Desktop", "x86_64");
}

engine::DeviceFacts androidTablet() {
    return englishDevice("Android", "13", "Tablet", "aarch64");
}

engine::DeviceFacts iPad() {
    return englishDevice("iPhone OS", "17.5", "iPad", "arm64");
}

std::chrono::system_clock::time_point TestSystem::wallClock() const {
    // Without a virtual clock the time stands still at the base. With the default base of 12:00
    // and a clock that says 90 seconds, the result is 12:01:30.
    const engine::Duration passed = virtualClock ? virtualClock() : engine::Duration::zero();
    return wallClockBase + std::chrono::round<std::chrono::system_clock::duration>(passed);
}

bool TestSystem::openUrl(const std::string& url) {
    openedUrls.push_back(url);
    return true;
}

bool TestSystem::openStorePage(const engine::StorePage& page) {
    storePages.push_back(page);
    return true;
}

bool TestSystem::composeMail(const engine::Mail& mail) {
    // Without a mail program the mail is not noted, and the caller is told that it failed.
    if (hasMailProgram)
        mails.push_back(mail);
    return hasMailProgram;
}

} // namespace support
