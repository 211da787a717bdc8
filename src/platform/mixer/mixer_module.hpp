#pragma once

#include "engine/ports/audio.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace platform::mixer {

/// The whole sound of a file that the mixer cannot read, as stereo samples at the given rate, left and
/// right in turn. Throws a `std::runtime_error` when there is none to be had.
using DecodeStereo = std::function<std::vector<std::int16_t>(const std::filesystem::path&, int sampleRate)>;

/// What the sound device's library offers. One device at a time; what plays on it must be gone before
/// `close`.
struct Module {
    /// Opens SDL's audio and the mixer on the driver that SDL's settings name; false when it cannot, and
    /// then SDL tells why. Only reads SDL's settings, so that it may run beside the thread that sets them.
    bool (*open)();
    void (*close)();
    /// Plays on the open device, and decodes with `others` what the mixer cannot read.
    std::unique_ptr<engine::Audio> (*makeAudio)(DecodeStereo others);
    /// The sound of a file already in the mixer's format, mapped from it, for that audio to play; null for
    /// any other file. Needs no device, and touches no SDL state, so that it may run while the device opens.
    std::shared_ptr<engine::Sound> (*mapSound)(const std::filesystem::path& file);
};

} // namespace platform::mixer

/// The library's one entry, which the game finds by this name.
extern "C" const platform::mixer::Module* quilloMixerModule();
