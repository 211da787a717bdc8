/*
 * Picks the device's language setting and turns memory counts into megabyte figures for a report
 * in the log.
 */
#include "lib/utils/system_info.hpp"

#include "engine/ports/renderer.hpp"
#include "lib/utils/logger.hpp"

#include <iomanip>
#include <sstream>

namespace quillo {
namespace {

std::string megabytes(double amount) {
    std::ostringstream text;
    text << std::fixed << std::setprecision(4) << amount << " MB";
    return text.str();
}

} // namespace

// `getLocale` puts the country after this, and `Vocalith::init` falls back on it when no language
// is given.
const std::string& SystemInfo::getLocaleShort() const {
    return isAndroid() ? system_.device().localeLanguage : system_.device().uiLanguage;
}

double SystemInfo::getWukMemoryUsage() const {
    // The cast comes first to keep the fraction. 2,048,000 bytes give 2.0 here, but 2.048 by the
    // measure used for textures.
    return static_cast<double>(system_.memoryInUse()) / 1024 / 1000;
}

double SystemInfo::getTextureMemoryUsage(const engine::Renderer& renderer) {
    return static_cast<double>(renderer.textureBytes()) / 1e6;
}

void SystemInfo::outputMemoryUsage(const engine::Renderer& renderer, Logger& logger) const {
    logger.print("memory", "Memory Usage:");
    logger.print("memory", "  Wuk:     " + megabytes(getWukMemoryUsage()));
    logger.print("memory", "  Texture: " + megabytes(getTextureMemoryUsage(renderer)));
    logger.print("memory");
}

} // namespace quillo
