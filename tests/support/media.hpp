#pragma once

#include "engine/core/time.hpp"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace support {

/// The bytes of a mono WAV file.
std::string wav(const std::vector<std::int16_t>& samples, int sampleRate = 44100);

/// The bytes of a WAV file as the game's own are made, 16-bit stereo at 44.1 kHz, with each side at one
/// level.
std::string stereoWav(engine::Duration length, std::int16_t left, std::int16_t right);

/// The bytes of a WAV file that holds one level throughout.
std::string steadyWav(engine::Duration length, std::int16_t level = 8000);

/// Runs ffmpeg with these arguments to make `file`, which it returns.
std::filesystem::path ffmpeg(const std::string& arguments, const std::filesystem::path& file);

/// One second of BT.709 film, 10 pictures of 70 by 36: coral for the first half, then teal, with a white
/// border 10 wide at the left and right.
std::filesystem::path makeFilm(const std::filesystem::path& file, bool withSound = true);

} // namespace support
