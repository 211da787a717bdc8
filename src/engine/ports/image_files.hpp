#pragma once

#include "engine/ports/bitmap.hpp"

#include <filesystem>
#include <functional>
#include <memory>

namespace engine {

/// A picture file on its way to a bitmap, perhaps on another thread.
class Decoding {
public:
    virtual ~Decoding() = default;

    /// The bitmap, waiting for it if need be; throws as `ImageFiles::decode` does. Only once.
    virtual Bitmap take() = 0;
    /// Whether `take` would not wait.
    virtual bool isDone() const { return true; }
};

/// Picture files. Every failure throws a `std::runtime_error` that says why.
class ImageFiles {
public:
    virtual ~ImageFiles() = default;

    virtual Bitmap decode(const std::filesystem::path& file) = 0;

    /// What a caller learns of a bitmap where it was decoded, before `take` hands it over.
    using Study = std::function<void(const Bitmap&)>;

    /// Starts a decode that the caller takes later, and studies what it decoded. Unless a device does
    /// better, both are done at once.
    virtual std::unique_ptr<Decoding> decodeSoon(const std::filesystem::path& file, Study study);

    /// The size alone, without decoding where the format allows.
    virtual PixelSize measure(const std::filesystem::path& file) = 0;

    virtual void savePng(const Bitmap& bitmap, const std::filesystem::path& file) = 0;
};

} // namespace engine
