#pragma once

#include "engine/ports/film.hpp"

namespace platform::av {

/// Reads local MP4 files.
std::unique_ptr<engine::FilmFiles> makeFilmFiles();

} // namespace platform::av
