/*
 * Gives `decodeSoon` its default: file and study are dealt with inside the call, and the bitmap or
 * the error waits in the returned object for `take`.
 */
#include "engine/ports/image_files.hpp"

#include <exception>
#include <optional>

namespace engine {
namespace {

class DoneDecoding final : public Decoding {
public:
    DoneDecoding(ImageFiles& files, const std::filesystem::path& file, const ImageFiles::Study& study) {
        try {
            bitmap_ = files.decode(file);
            study(*bitmap_);
        } catch (const std::runtime_error&) {
            // A `std::runtime_error` from the study lands here too, and surfaces only in `take`.
            failure_ = std::current_exception();
        }
    }

    Bitmap take() override {
        if (failure_)
            std::rethrow_exception(failure_);
        return std::move(*bitmap_);
    }

private:
    std::optional<Bitmap> bitmap_;
    std::exception_ptr failure_;
};

} // namespace

std::unique_ptr<Decoding> ImageFiles::decodeSoon(const std::filesystem::path& file, Study study) {
    return std::make_unique<DoneDecoding>(*this, file, study);
}

} // namespace engine
