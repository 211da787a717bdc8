#pragma once

#include "engine/ports/system.hpp"

namespace engine {
class Renderer;
}

namespace quillo {

class Logger;

/// What the app wants to know of its device. A view: make one wherever it is needed.
class SystemInfo {
public:
    explicit SystemInfo(const engine::System& system) : system_(system) {}

    bool inSimulator() const { return system_.device().simulator; }
    bool isAndroid() const { return system_.device().platformName == "Android"; }
    const std::string& getArchitecture() const { return system_.device().architecture; }
    const std::string& getPlatformVersion() const { return system_.device().platformVersion; }
    const std::string& getModel() const { return system_.device().model; }
    const std::string& getDeviceId() const { return system_.device().deviceId; }

    /// Such as "en".
    const std::string& getLocaleShort() const;

    /// Such as "en_US".
    std::string getLocale() const { return getLocaleShort() + "_" + system_.device().country; }

    /// In thousands of kilobytes.
    double getWukMemoryUsage() const;

    /// In millions of bytes.
    static double getTextureMemoryUsage(const engine::Renderer& renderer);

    void outputMemoryUsage(const engine::Renderer& renderer, Logger& logger) const;

private:
    const engine::System& system_;
};

} // namespace quillo
