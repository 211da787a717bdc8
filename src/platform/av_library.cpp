/*
 * Loads the film decoder's library on first use and passes calls on to the functions in its table.
 */
#include "platform/av_library.hpp"

#include "platform/av/av_module.hpp"
#include "platform/own_library.hpp"

namespace platform {
namespace {

constexpr const char* fileName = "libquillo-av.so";

class AvFilmFiles final : public engine::FilmFiles {
public:
    std::unique_ptr<engine::Film> open(const std::filesystem::path& file) override {
        return library_.openFilm(file);
    }

private:
    AvLibrary library_;
};

} // namespace

std::unique_ptr<engine::Film> AvLibrary::openFilm(const std::filesystem::path& file) {
    // The factory is gone when this returns; the film does not need it, as it holds its own
    // decoder.
    return module().makeFilmFiles()->open(file);
}

std::vector<std::int16_t> AvLibrary::decodeStereo(const std::filesystem::path& file, int sampleRate) {
    return module().decodeStereo(file, sampleRate);
}

const av::Module& AvLibrary::module() {
    if (module_)
        return *module_;
    // decltype only borrows the function's type, so the game does not have to be linked with the
    // library.
    const auto entry = reinterpret_cast<decltype(&quilloAvModule)>(
        entryOfOwnLibrary(fileName, QUILLO_AV_MODULE, "quilloAvModule", "Cannot load the film decoder"));
    // Stored only after the entry has returned, so if loading throws, the next call tries again.
    return *(module_ = entry());
}

std::unique_ptr<engine::FilmFiles> makeFilmFiles() {
    return std::make_unique<AvFilmFiles>();
}

} // namespace platform
