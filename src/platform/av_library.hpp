#pragma once

#include "engine/ports/film.hpp"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace platform {

namespace av {
struct Module;
}

/// The film decoder, in a library of its own that brings some sixty others and a tenth of the game's
/// memory. It is loaded when something first needs it; some of those libraries can never be unloaded,
/// so it stays until the process ends.
class AvLibrary {
public:
    /// A local MP4 file. Throws a `std::runtime_error` for a missing or broken file.
    std::unique_ptr<engine::Film> openFilm(const std::filesystem::path& file);

    /// The whole sound of an MP4, MP3 or WAV file as stereo samples, left and right in turn. Throws a
    /// `std::runtime_error` when there is none to be had.
    std::vector<std::int16_t> decodeStereo(const std::filesystem::path& file, int sampleRate);

private:
    const av::Module& module();

    const av::Module* module_ = nullptr;
};

/// Reads local MP4 files, with an `AvLibrary` of its own.
std::unique_ptr<engine::FilmFiles> makeFilmFiles();

} // namespace platform
