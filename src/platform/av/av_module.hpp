#pragma once

#include "engine/ports/film.hpp"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace platform::av {

/// What the film decoder's library offers. Everything it makes must be gone before the library is.
struct Module {
    std::unique_ptr<engine::FilmFiles> (*makeFilmFiles)();
    std::vector<std::int16_t> (*decodeStereo)(const std::filesystem::path& file, int sampleRate);
};

} // namespace platform::av

/// The library's one entry, which the game finds by this name.
extern "C" const platform::av::Module* quilloAvModule();
