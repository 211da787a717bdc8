#pragma once

#include "engine/core/diagnostics.hpp"
#include "engine/core/geometry.hpp"
#include "engine/display/tiles.hpp"
#include "engine/ports/image_files.hpp"
#include "engine/ports/ports.hpp"
#include "engine/ports/renderer.hpp"

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace engine {

class Node;
class PictureCache;

/// What drawing a picture needs to know of its pixels, learnt once from its bitmap.
struct PictureFacts {
    bool opaque = false;
    std::optional<Color> plain; ///< Where every pixel is alike.
    BlockMap blocks;            ///< Where it is large and lets some light through.
};

PictureFacts factsOf(const Bitmap& bitmap);

/// A decode asked for ahead, begun at once or, behind the scene shown, once few of those before it wait
/// to land.
class PendingDecode final : public Decoding {
public:
    PendingDecode(ImageFiles& files, std::filesystem::path file, std::size_t pixels)
        : files_(files), file_(std::move(file)), pixels_(pixels) {}

    std::size_t pixels() const { return pixels_; }
    // What its bitmap holds is learnt on the thread that decodes it, rather than when it lands.
    void begin() {
        if (!begun_)
            begun_ = files_.decodeSoon(file_,
                                       [facts = facts_](const Bitmap& bitmap) { *facts = factsOf(bitmap); });
    }
    bool isDone() const override { return begun_ && begun_->isDone(); }
    /// Whether to land it now: once decoded, or once a few landings have passed it by.
    bool isDue() { return isDone() || ++passedBy_ > patience; }
    /// Begins it here, if need be.
    Bitmap take() override {
        begin();
        return begun_->take();
    }
    /// Once taken.
    PictureFacts facts() { return std::move(*facts_); }

private:
    static constexpr int patience = 2;

    ImageFiles& files_;
    std::filesystem::path file_;
    int passedBy_ = 0;
    std::size_t pixels_;
    std::unique_ptr<Decoding> begun_;
    std::shared_ptr<PictureFacts> facts_ = std::make_shared<PictureFacts>(); ///< Outlives it where need be.
};

/// A decoded picture file, shared by everything that shows it.
class Picture {
public:
    /// In content units: the pixels of the full-size file, whichever variant was loaded.
    Size size() const { return size_; }
    bool isOpaque() const { return opaque_; }
    /// Set when every pixel is alike: such a picture is drawn as a plain colour, reading no texture.
    std::optional<Color> plainColor() const { return plain_; }
    /// Whether its textures have been let go until it is drawn again.
    bool isResting() const { return levels_.empty(); }

private:
    friend class Painter;
    friend class PictureCache;

    /// Takes its decode where that is under way, or reads the file again where it rests; a file gone by
    /// then shows nothing.
    void wake(Renderer& renderer);
    void showNothing(Renderer& renderer);

    PictureCache* cache_ = nullptr;
    std::string name_;
    Size size_;
    bool opaque_ = false;
    std::optional<Color> plain_;
    std::vector<std::unique_ptr<Texture>> levels_; ///< As decoded, then each reduced copy drawn from so far.
    BlockMap blocks_; ///< Of its file, where it is large and lets some light through.
    std::vector<std::optional<TileRuns>> runs_; ///< For each copy, once drawn from.
    std::unique_ptr<PendingDecode> decoding_;   ///< Until its first texture is made.
};

/// Decodes each picture once, and lets it go with its last user.
class PictureCache {
public:
    PictureCache(const Ports& ports, Diagnostics& diagnostics) : ports_(ports), diagnostics_(diagnostics) {}

    /// While one lives, `get` leaves each file to be decoded beside the game where the device can. Such a
    /// picture becomes a texture here, when it is first drawn or woken, or a few in each `land`; it is
    /// reported, found or not, then.
    class Ahead {
    public:
        /// `behind` is for a scene built behind the one shown: its decodes begin only a little ahead of
        /// the landing, for their bitmaps wait in memory beside the textures.
        explicit Ahead(PictureCache& cache, bool behind = false)
            : cache_(cache), outerBehind_(std::exchange(cache.behind_, behind)) {
            ++cache_.ahead_;
        }
        ~Ahead() {
            --cache_.ahead_;
            cache_.behind_ = outerBehind_;
        }
        Ahead(const Ahead&) = delete;
        Ahead& operator=(const Ahead&) = delete;

    private:
        PictureCache& cache_;
        bool outerBehind_;
    };

    /// Takes a resource name. A missing or broken file is reported, and gives null; one found broken only
    /// when it lands shows nothing.
    std::shared_ptr<Picture> get(const std::string& name);

    /// Makes textures of the decodes under way that were asked for before the last call, in the order
    /// asked, waiting for each, until about a frame's worth of pixels is done: what a scene asks for ahead
    /// of showing comes in over the frames after it is built.
    void land();
    /// Makes its texture now, if its decode is under way.
    void land(Picture& picture);
    bool isLanding() const;

    /// Prefers files with this suffix before the extension, where they exist. Pictures in use follow.
    void setVariant(const std::string& suffix);

    /// Lets go of the textures of every picture that `branch` shows, for a branch that stays out of sight
    /// a while, such as a hidden scene. A picture that is drawn meanwhile reads its file again first.
    void rest(const Node& branch);
    /// The same for the pictures that nothing but `branch` shows.
    void restAlone(const Node& branch);
    /// Reads the files of the branch's resting pictures, so that its next frame waits for none; those
    /// that a still group paints into its own picture at once are read as it does, one group at a time.
    void wake(const Node& branch);

private:
    friend class Picture;

    bool load(Picture& picture, const std::string& name);
    /// Gives whether it could be decoded. Without a texture, it rests.
    bool finish(Picture& picture, bool withTexture);
    static void fill(Picture& picture, PictureFacts facts);
    std::unique_ptr<PendingDecode> pendingDecode(const std::filesystem::path& file) const;

    Ports ports_;
    Diagnostics& diagnostics_;
    std::string variant_;
    std::map<std::string, std::weak_ptr<Picture>> pictures_;
    std::deque<std::weak_ptr<Picture>> landing_;
    std::size_t ripe_ = 0; ///< How many at the front of `landing_` the next `land` may take.
    int ahead_ = 0;
    bool behind_ = false;
};

} // namespace engine
