#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace platform::av {

/// The whole sound of a WAV, MP3 or MP4 file as stereo samples, left and right in turn. Throws a
/// `std::runtime_error` when there is none to be had.
std::vector<std::int16_t> decodeStereo(const std::filesystem::path& file, int sampleRate);

} // namespace platform::av
