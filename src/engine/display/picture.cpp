#include "engine/display/picture.hpp"

#include "engine/display/node.hpp"
#include "engine/ports/image_files.hpp"
#include "engine/ports/system.hpp"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

std::filesystem::path variantOf(const std::filesystem::path& file, const std::string& suffix) {
    const auto variant = file.parent_path() / (file.stem().string() + suffix + file.extension().string());
    std::error_code ignored;
    return std::filesystem::exists(variant, ignored) ? variant : file;
}

std::optional<Color> plainColorOf(const Bitmap& bitmap) {
    if (bitmap.pixels.empty())
        return std::nullopt;
    const Pixel first = bitmap.pixels.front();
    const auto alike = [first](Pixel pixel) {
        return pixel.r == first.r && pixel.g == first.g && pixel.b == first.b && pixel.a == first.a;
    };
    if (!std::all_of(bitmap.pixels.begin(), bitmap.pixels.end(), alike))
        return std::nullopt;
    if (first.a == 0)
        return colors::clear;
    const double alpha = first.a;
    return Color{first.r / alpha, first.g / alpha, first.b / alpha, alpha / 255};
}

} // namespace

void Picture::wake(Renderer& renderer) {
    if (isResting() && !cache_->load(*this, name_))
        showNothing(renderer);
}

void Picture::showNothing(Renderer& renderer) {
    levels_.push_back(renderer.makeTexture(Bitmap({1, 1}, Pixel{})));
}

std::shared_ptr<Picture> PictureCache::get(const std::string& name) {
    if (auto known = pictures_[name].lock()) {
        diagnostics_.lookup.emit({.kind = "picture", .name = name});
        return known;
    }
    auto picture = std::make_shared<Picture>();
    const bool loaded = load(*picture, name);
    diagnostics_.lookup.emit({.kind = "picture", .name = name, .found = loaded});
    if (!loaded)
        return nullptr;
    pictures_[name] = picture;
    return picture;
}

void PictureCache::setVariant(const std::string& suffix) {
    if (std::exchange(variant_, suffix) == suffix)
        return;
    for (const auto& [name, known] : pictures_)
        if (const auto picture = known.lock(); picture && !picture->isResting())
            load(*picture, name);
}

void PictureCache::rest(const Node& branch) {
    branch.visitPictures([](Picture& picture) { picture.levels_.clear(); });
    ports_.renderer.finish();
}

void PictureCache::wake(const Node& branch) {
    branch.visitPictures([this](Picture& picture) { picture.wake(ports_.renderer); });
}

bool PictureCache::load(Picture& picture, const std::string& name) const {
    const auto file = ports_.system.folders().resource(name);
    try {
        const PixelSize fullSize = ports_.images.measure(file);
        const Bitmap bitmap = ports_.images.decode(variantOf(file, variant_));
        auto texture = ports_.renderer.makeTexture(bitmap);

        picture.cache_ = this;
        picture.name_ = name;
        picture.size_ = {static_cast<double>(fullSize.width), static_cast<double>(fullSize.height)};
        picture.opaque_ = bitmap.isOpaque();
        picture.plain_ = plainColorOf(bitmap);
        picture.levels_.clear();
        picture.levels_.push_back(std::move(texture));
        return true;
    } catch (const std::runtime_error& error) {
        diagnostics_.problem.emit("Could not load the picture " + file.string() + ": " + error.what());
        return false;
    }
}

} // namespace engine
