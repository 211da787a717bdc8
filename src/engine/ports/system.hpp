#pragma once

#include "engine/ports/bitmap.hpp"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct DeviceFacts {
    std::string platformName; ///< "Linux", "Android", "iPhone OS".
    std::string platformVersion;
    std::string model;
    std::string architecture;
    std::string deviceId;       ///< Particular to this app; it says nothing about the machine.
    std::string uiLanguage;     ///< Such as "en".
    std::string localeLanguage; ///< The language of the regional preferences.
    std::string country;        ///< Such as "US".
    bool simulator = false;
};

struct Folders {
    std::filesystem::path assets;    ///< Read only.
    std::filesystem::path documents; ///< Private to the user.

    /// The file behind a resource name such as "assets/images/sky.png". A full path stands for itself.
    std::filesystem::path resource(std::string_view name) const;
};

struct Mail {
    std::string to;
    std::string subject;
    std::string body;
    bool isHtml = false;
};

struct StorePage {
    std::string appId;
    std::vector<std::string> supportedAndroidStores;
};

/// The keyboard that a text box asks the device for.
enum class InputType { standard, number, email };

/// The device that the app runs on.
class System {
public:
    virtual ~System() = default;

    virtual const DeviceFacts& device() const = 0;
    virtual const Folders& folders() const = 0;

    /// The date and time of day. For time spent, use the scheduler's clock.
    virtual std::chrono::system_clock::time_point wallClock() const = 0;

    /// Bytes from the system's unpredictable source, for secrets.
    virtual void secureRandom(std::span<std::uint8_t> bytes) = 0;

    /// Bytes that the program has allocated.
    virtual std::size_t memoryInUse() const = 0;

    /// Writes a line to the console.
    virtual void print(std::string_view line) = 0;

    /// Text input, and the on-screen keyboard where the device has one. `area` is where the text is typed, in
    /// window pixels, so that an input method's window can stand beside it.
    virtual void startTextInput(const PixelRect& area, InputType type) = 0;
    virtual void stopTextInput() = 0;

    virtual std::string clipboardText() const = 0;
    virtual void setClipboardText(const std::string& text) = 0;

    /// These hand over to another program without waiting for it; false when there is none to take it.
    virtual bool openUrl(const std::string& url) = 0;
    virtual bool openStorePage(const StorePage& page) = 0;
    virtual bool composeMail(const Mail& mail) = 0;
};

} // namespace engine
