#include "engine/ports/image_files.hpp"

#include <exception>
#include <optional>

namespace engine {
namespace {

class DoneDecoding final : public Decoding {
public:
    DoneDecoding(ImageFiles& files, const std::filesystem::path& file) {
        try {
            bitmap_ = files.decode(file);
        } catch (const std::runtime_error&) {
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

std::unique_ptr<Decoding> ImageFiles::decodeSoon(const std::filesystem::path& file) {
    return std::make_unique<DoneDecoding>(*this, file);
}

} // namespace engine
