/*
 * Loads pictures by name and moves each one between waiting for its decode, holding textures and
 * resting without them. The cache's map and its landing queue hold weak pointers, so a picture
 * lives as long as someone outside holds it. While `ahead_` is not zero, a new picture is only
 * measured and queued; `land()`, called once a frame, turns finished decodes into textures within
 * a budget of pixels. Resting drops the textures but keeps the size and the facts, and waking
 * lands the pending decode or reads the file again.
 */
#include "engine/display/picture.hpp"

#include "engine/display/node.hpp"
#include "engine/ports/image_files.hpp"
#include "engine/ports/system.hpp"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

// For `door.png` and the suffix `-big` this gives `door-big.png` in the same folder, or `door.png`
// itself when there is no such file or the check fails.
std::filesystem::path variantOf(const std::filesystem::path& file, const std::string& suffix) {
    const auto variant = file.parent_path() / (file.stem().string() + suffix + file.extension().string());
    std::error_code ignored;
    return std::filesystem::exists(variant, ignored) ? variant : file;
}

// The pixels hold their colour multiplied by alpha and a `Color` does not, hence the division:
// pixels all equal to (64, 0, 0, 128) give a red of 0.5 at an alpha of about 0.5.
std::optional<Color> plainColorOf(const Bitmap& bitmap) {
    if (bitmap.pixels.empty())
        return std::nullopt;
    const Pixel first = bitmap.pixels.front();
    const auto alike = [first](Pixel pixel) {
        return pixel.r == first.r && pixel.g == first.g && pixel.b == first.b && pixel.a == first.a;
    };
    if (!std::all_of(bitmap.pixels.begin(), bitmap.pixels.end(), alike))
        return std::nullopt;
    // Taken before the division, which would be zero by zero here.
    if (first.a == 0)
        return colors::clear;
    const double alpha = first.a;
    return Color{first.r / alpha, first.g / alpha, first.b / alpha, alpha / 255};
}

// Each frame's share of the pictures that land ahead of being shown: a screenful.
constexpr std::size_t landingPixels = std::size_t{2048} * 1536;
// How far the decodes run ahead of the landing: their bitmaps wait beside the textures already made.
constexpr std::size_t decodingPixels = landingPixels / 4;

} // namespace

// Lands a pending decode at once, whatever its place in the queue. A picture that cannot be read
// gets a one-pixel level instead, and keeps the size it had.
void Picture::wake(Renderer& renderer) {
    if (decoding_)
        cache_->land(*this);
    else if (isResting() && !cache_->load(*this, name_))
        showNothing(renderer);
}

void Picture::showNothing(Renderer& renderer) {
    levels_.push_back(renderer.makeTexture(Bitmap({1, 1}, Pixel{})));
}

// Null when the file cannot be read. With a pending decode only the measuring can fail here; a
// file that measures well but does not decode is reported when it lands.
std::shared_ptr<Picture> PictureCache::get(const std::string& name) {
    if (auto known = pictures_[name].lock()) {
        diagnostics_.lookup.emit({.kind = "picture", .name = name});
        return known;
    }
    auto picture = std::make_shared<Picture>();
    if (ahead_ == 0) {
        const bool loaded = load(*picture, name);
        diagnostics_.lookup.emit({.kind = "picture", .name = name, .found = loaded});
        if (!loaded)
            return nullptr;
        pictures_[name] = picture;
        return picture;
    }
    const auto file = ports_.system.folders().resource(name);
    try {
        // The size comes from the plain file and not from its variant, so a variant with twice the
        // pixels still takes up the same room.
        const PixelSize fullSize = ports_.images.measure(file);
        picture->cache_ = this;
        picture->name_ = name;
        picture->size_ = {static_cast<double>(fullSize.width), static_cast<double>(fullSize.height)};
        picture->decoding_ = pendingDecode(file);
        if (!behind_)
            picture->decoding_->begin();
    } catch (const std::runtime_error& error) {
        diagnostics_.problem.emit("Could not load the picture " + file.string() + ": " + error.what());
        diagnostics_.lookup.emit({.kind = "picture", .name = name, .found = false});
        return nullptr;
    }
    pictures_[name] = picture;
    landing_.push_back(picture);
    return picture;
}

// The first `ripe_` entries of the queue were there when the last call ended, and only they may
// land now. The budget is checked before each picture, so the last may overshoot it: of three ripe
// pictures of 1500 by 1500, two land (4.5 million pixels against 3.1 million) and the third waits.
void PictureCache::land() {
    std::size_t landed = 0;
    // Those asked for since the last call wait: their decodes have only begun, and the tick that asked
    // for them, such as one that built a scene, has had its share of the frame.
    for (; ripe_ > 0 && landed < landingPixels; --ripe_) {
        const auto picture = landing_.front().lock();
        if (picture && picture->decoding_ && !picture->decoding_->isDue())
            break; // Rather than wait for it, the frame goes on.
        landing_.pop_front();
        // Gone, or finished meanwhile by waking or resting: it costs nothing of the budget.
        if (!picture || !picture->decoding_)
            continue;
        land(*picture);
        if (!picture->levels_.empty()) {
            const PixelSize size = picture->levels_.front()->size();
            landed += static_cast<std::size_t>(size.width) * size.height;
        }
    }
    ripe_ = landing_.size();
    // Counts the decodes begun in earlier calls too, so `begin()` has to bear being called again.
    // The first pending one is begun however large it is.
    std::size_t ahead = 0;
    for (const auto& known : landing_) {
        const auto picture = known.lock();
        if (ahead >= decodingPixels)
            break;
        if (picture && picture->decoding_) {
            picture->decoding_->begin();
            ahead += picture->decoding_->pixels();
        }
    }
}

// The variant is chosen here, once, which is why `setVariant` has to replace the decodes still
// pending.
std::unique_ptr<PendingDecode> PictureCache::pendingDecode(const std::filesystem::path& file) const {
    const auto source = variantOf(file, variant_);
    std::size_t pixels = 0;
    try {
        const PixelSize size = ports_.images.measure(source);
        pixels = static_cast<std::size_t>(size.width) * size.height;
    } catch (const std::runtime_error&) { // Reported when it lands.
    }
    return std::make_unique<PendingDecode>(ports_.images, source, pixels);
}

void PictureCache::land(Picture& picture) {
    if (picture.decoding_ && !finish(picture, true))
        picture.showNothing(ports_.renderer);
}

// The queue's length would not tell, since it may still hold pictures that are gone or already
// finished.
bool PictureCache::isLanding() const {
    return std::ranges::any_of(landing_, [](const std::weak_ptr<Picture>& known) {
        const auto picture = known.lock();
        return picture && picture->decoding_;
    });
}

// Needs a pending decode, and takes it out of the picture first, so that it is no longer pending
// even when it fails. Without a texture the picture still gets its facts, and then rests.
bool PictureCache::finish(Picture& picture, bool withTexture) {
    const auto decoding = std::move(picture.decoding_);
    const auto file = ports_.system.folders().resource(picture.name_);
    try {
        const Bitmap bitmap = decoding->take();
        // Has to come before the texture is added, since `fill` empties the levels.
        fill(picture, decoding->facts());
        if (withTexture)
            picture.levels_.push_back(ports_.renderer.makeTexture(bitmap));
    } catch (const std::runtime_error& error) {
        diagnostics_.problem.emit("Could not load the picture " + file.string() + ": " + error.what());
        diagnostics_.lookup.emit({.kind = "picture", .name = picture.name_, .found = false});
        // Asked for again, it is read anew.
        if (const auto known = pictures_.find(picture.name_);
            known != pictures_.end() && known->second.lock().get() == &picture)
            pictures_.erase(known);
        return false;
    }
    diagnostics_.lookup.emit({.kind = "picture", .name = picture.name_});
    return true;
}

PictureFacts factsOf(const Bitmap& bitmap) {
    PictureFacts facts{.opaque = bitmap.isOpaque(), .plain = plainColorOf(bitmap)};
    // Too small to have gaps worth skipping, or with none.
    if (!facts.opaque && !facts.plain && bitmap.size.width >= 64 && bitmap.size.height >= 64)
        facts.blocks = BlockMap(bitmap);
    return facts;
}

void PictureCache::fill(Picture& picture, PictureFacts facts) {
    picture.opaque_ = facts.opaque;
    picture.plain_ = facts.plain;
    picture.blocks_ = std::move(facts.blocks);
    picture.runs_.clear();
    picture.levels_.clear();
}

// Pictures with textures are read again at once and pending ones get a new decode in their old
// place in the queue, which `land()` begins. Resting ones are left alone, as `load` looks up the
// variant when they wake.
void PictureCache::setVariant(const std::string& suffix) {
    if (std::exchange(variant_, suffix) == suffix)
        return;
    for (const auto& [name, known] : pictures_) {
        const auto picture = known.lock();
        if (picture && picture->decoding_)
            picture->decoding_ = pendingDecode(ports_.system.folders().resource(name));
        else if (picture && !picture->isResting())
            load(*picture, name);
    }
}

// Takes the textures from the branch's pictures even where something outside the branch shows them
// too; `restAlone` spares those.
void PictureCache::rest(const Node& branch) {
    branch.visitPictures([this](Picture& picture) {
        if (picture.decoding_) // Its file is read again when it wakes.
            finish(picture, false);
        picture.levels_.clear();
    });
    branch.letGoOfCopies();
    ports_.renderer.finish();
}

// Rests only the pictures that nothing outside the branch holds. This relies on the branch
// visiting a picture once for each pointer it has to it. Held by two nodes here, a picture has a
// use count of 3 with the lock, and 3 - 1 matches the 2 visits; one more holder elsewhere makes it
// 4, and it keeps its textures.
void PictureCache::restAlone(const Node& branch) {
    std::map<const Picture*, long> shownHere;
    branch.visitPictures([&shownHere](Picture& picture) { ++shownHere[&picture]; });
    bool rested = false;
    for (const auto& [name, known] : pictures_) {
        const auto picture = known.lock();
        const auto here = picture ? shownHere.find(picture.get()) : shownHere.end();
        // Every owner but this lock is one of the branch's.
        if (here == shownHere.end() || picture.use_count() - 1 != here->second || picture->isResting())
            continue;
        if (picture->decoding_)
            finish(*picture, false);
        picture->levels_.clear();
        rested = true;
    }
    if (rested)
        ports_.renderer.finish();
}

void PictureCache::wake(const Node& branch) {
    branch.visitPicturesToWake([this](Picture& picture) { picture.wake(ports_.renderer); });
}

// Everything that can fail on reading comes before the first change to the picture, so after a
// failure it is as it was: on a change of variant it goes on showing its old texture.
bool PictureCache::load(Picture& picture, const std::string& name) {
    const auto file = ports_.system.folders().resource(name);
    try {
        const PixelSize fullSize = ports_.images.measure(file);
        const Bitmap bitmap = ports_.images.decode(variantOf(file, variant_));
        auto texture = ports_.renderer.makeTexture(bitmap);

        picture.cache_ = this;
        picture.name_ = name;
        picture.size_ = {static_cast<double>(fullSize.width), static_cast<double>(fullSize.height)};
        fill(picture, factsOf(bitmap));
        picture.levels_.push_back(std::move(texture));
        return true;
    } catch (const std::runtime_error& error) {
        diagnostics_.problem.emit("Could not load the picture " + file.string() + ": " + error.what());
        return false;
    }
}

} // namespace engine
