#pragma once

#include "engine/core/time.hpp"
#include "engine/ports/bitmap.hpp"

#include <filesystem>
#include <memory>

namespace engine {

/// The pictures of a video file, read from its start to its end. `Audio::load` gives its sound.
class Film {
public:
    virtual ~Film() = default;

    virtual PixelSize size() const = 0;
    virtual Duration length() const = 0;
    virtual bool hasSound() const = 0;

    /// The picture due at `time`, or null when that is still the one returned last. `time` never goes
    /// back. Throws a `std::runtime_error` when the file turns out to be broken.
    virtual const Bitmap* advanceTo(Duration time) = 0;
};

class FilmFiles {
public:
    virtual ~FilmFiles() = default;

    /// Throws a `std::runtime_error` for a missing or broken file.
    virtual std::unique_ptr<Film> open(const std::filesystem::path& file) = 0;
};

} // namespace engine
