#include "platform/av_library.hpp"

#include "platform/av/av_module.hpp"

#include <dlfcn.h>

#include <stdexcept>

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
    return module().makeFilmFiles()->open(file);
}

std::vector<std::int16_t> AvLibrary::decodeStereo(const std::filesystem::path& file, int sampleRate) {
    return module().decodeStereo(file, sampleRate);
}

const av::Module& AvLibrary::module() {
    if (module_)
        return *module_;
    // Beside the game, or else where the build left it.
    std::error_code ignored;
    const auto beside = std::filesystem::read_symlink("/proc/self/exe", ignored).parent_path() / fileName;
    void* library = nullptr;
    for (const std::filesystem::path& file : {beside, std::filesystem::path(QUILLO_AV_MODULE)})
        if ((library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL)))
            break;
    if (!library)
        throw std::runtime_error(std::string("Cannot load the film decoder: ") + dlerror());
    const auto entry = reinterpret_cast<decltype(&quilloAvModule)>(dlsym(library, "quilloAvModule"));
    if (!entry)
        throw std::runtime_error(std::string("Cannot load the film decoder: ") + fileName +
                                 " is not the game's own");
    return *(module_ = entry());
}

std::unique_ptr<engine::FilmFiles> makeFilmFiles() {
    return std::make_unique<AvFilmFiles>();
}

} // namespace platform
