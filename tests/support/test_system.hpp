#pragma once

#include "engine/core/time.hpp"
#include "engine/ports/system.hpp"

#include <optional>

namespace support {

engine::DeviceFacts desktop();
engine::DeviceFacts androidTablet();
engine::DeviceFacts iPad();

/// A device whose facts and clock the test sets, and which records what it is handed.
class TestSystem : public engine::System {
public:
    explicit TestSystem(engine::Folders folders = {}) : folders_(std::move(folders)) {}

    engine::DeviceFacts facts = desktop();

    /// Sets the language of both the interface and the regional preferences.
    void setLanguage(const std::string& language) { facts.uiLanguage = facts.localeLanguage = language; }

    /// The wall clock is `wallClockBase` plus, when one is given, what `virtualClock` says.
    std::chrono::system_clock::time_point wallClockBase =
        std::chrono::sys_days(std::chrono::June / 15 / 2024) + std::chrono::hours(12);
    std::function<engine::Duration()> virtualClock;

    std::size_t allocatedBytes = 0;
    bool hasMailProgram = true;

    std::vector<std::string> printed;
    std::vector<std::string> openedUrls;
    std::vector<engine::StorePage> storePages;
    std::vector<engine::Mail> mails;

    /// Where text is typed while a box asks for the keyboard.
    std::optional<engine::PixelRect> textInput;
    std::optional<engine::InputType> keyboard;
    std::string clipboard;

    const engine::DeviceFacts& device() const override { return facts; }
    const engine::Folders& folders() const override { return folders_; }
    std::chrono::system_clock::time_point wallClock() const override;
    /// Counts on from a seed, so that each draw differs and a test run repeats.
    void secureRandom(std::span<std::uint8_t> bytes) override {
        for (std::uint8_t& byte : bytes) {
            secureSeed = secureSeed * 6364136223846793005ULL + 1442695040888963407ULL;
            byte = static_cast<std::uint8_t>(secureSeed >> 56);
        }
    }
    std::uint64_t secureSeed = 7;
    std::size_t memoryInUse() const override { return allocatedBytes; }
    void print(std::string_view line) override { printed.emplace_back(line); }
    bool openUrl(const std::string& url) override;
    bool openStorePage(const engine::StorePage& page) override;
    bool composeMail(const engine::Mail& mail) override;
    void startTextInput(const engine::PixelRect& area, engine::InputType type) override {
        textInput = area;
        keyboard = type;
    }
    void stopTextInput() override {
        textInput.reset();
        keyboard.reset();
    }
    std::string clipboardText() const override { return clipboard; }
    void setClipboardText(const std::string& text) override { clipboard = text; }

private:
    engine::Folders folders_;
};

} // namespace support
