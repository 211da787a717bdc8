/*
 * Declares the four functions that the mixer library's entry hands out as its table.
 */
#pragma once

#include "platform/mixer/mixer_module.hpp"

namespace platform::mixer {

bool openDevice();
void closeDevice();
std::unique_ptr<engine::Audio> makeMixerAudio(DecodeStereo others);
std::shared_ptr<engine::Sound> mapSound(const std::filesystem::path& file);

} // namespace platform::mixer
