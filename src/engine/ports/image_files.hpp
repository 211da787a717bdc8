#pragma once

#include "engine/ports/bitmap.hpp"

#include <filesystem>

namespace engine {

/// Picture files. Every failure throws a `std::runtime_error` that says why.
class ImageFiles {
public:
    virtual ~ImageFiles() = default;

    virtual Bitmap decode(const std::filesystem::path& file) = 0;

    /// The size alone, without decoding where the format allows.
    virtual PixelSize measure(const std::filesystem::path& file) = 0;

    virtual void savePng(const Bitmap& bitmap, const std::filesystem::path& file) = 0;
};

} // namespace engine
