#include "engine/display/picture.hpp"

#include "engine/ports/image_files.hpp"
#include "engine/ports/system.hpp"

#include <utility>

namespace engine {
namespace {

std::filesystem::path variantOf(const std::filesystem::path& file, const std::string& suffix) {
    const auto variant = file.parent_path() / (file.stem().string() + suffix + file.extension().string());
    std::error_code ignored;
    return std::filesystem::exists(variant, ignored) ? variant : file;
}

} // namespace

std::shared_ptr<Picture> PictureCache::get(const std::string& name) {
    if (auto known = pictures_[name].lock())
        return known;
    auto picture = std::make_shared<Picture>();
    if (!load(*picture, name))
        return nullptr;
    pictures_[name] = picture;
    return picture;
}

void PictureCache::setVariant(const std::string& suffix) {
    if (std::exchange(variant_, suffix) == suffix)
        return;
    for (const auto& [name, known] : pictures_)
        if (const auto picture = known.lock())
            load(*picture, name);
}

bool PictureCache::load(Picture& picture, const std::string& name) const {
    const auto file = ports_.system.folders().resource(name);
    try {
        const PixelSize fullSize = ports_.images.measure(file);
        const Bitmap bitmap = ports_.images.decode(variantOf(file, variant_));
        auto texture = ports_.renderer.makeTexture(bitmap);

        picture.size_ = {static_cast<double>(fullSize.width), static_cast<double>(fullSize.height)};
        picture.opaque_ = bitmap.isOpaque();
        picture.levels_.clear();
        picture.levels_.push_back(std::move(texture));
        return true;
    } catch (const std::runtime_error& error) {
        diagnostics_.problem.emit("Could not load the picture " + file.string() + ": " + error.what());
        return false;
    }
}

} // namespace engine
