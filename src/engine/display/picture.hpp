#pragma once

#include "engine/core/diagnostics.hpp"
#include "engine/core/geometry.hpp"
#include "engine/ports/ports.hpp"
#include "engine/ports/renderer.hpp"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class Node;
class PictureCache;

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

    /// Reads the file again, where it rests; a file gone by then shows nothing.
    void wake(Renderer& renderer);
    void showNothing(Renderer& renderer);

    const PictureCache* cache_ = nullptr;
    std::string name_;
    Size size_;
    bool opaque_ = false;
    std::optional<Color> plain_;
    std::vector<std::unique_ptr<Texture>> levels_; ///< As decoded, then each reduced copy drawn from so far.
};

/// Decodes each picture once, and lets it go with its last user.
class PictureCache {
public:
    PictureCache(const Ports& ports, Diagnostics& diagnostics) : ports_(ports), diagnostics_(diagnostics) {}

    /// Takes a resource name. A missing or broken file is reported, and gives null.
    std::shared_ptr<Picture> get(const std::string& name);

    /// Prefers files with this suffix before the extension, where they exist. Pictures in use follow.
    void setVariant(const std::string& suffix);

    /// Lets go of the textures of every picture that `branch` shows, for a branch that stays out of sight
    /// a while, such as a hidden scene. A picture that is drawn meanwhile reads its file again first.
    void rest(const Node& branch);
    /// Reads the files of the branch's resting pictures, so that its next frame waits for none.
    void wake(const Node& branch);

private:
    friend class Picture;

    bool load(Picture& picture, const std::string& name) const;

    Ports ports_;
    Diagnostics& diagnostics_;
    std::string variant_;
    std::map<std::string, std::weak_ptr<Picture>> pictures_;
};

} // namespace engine
