#pragma once

#include "engine/core/signal.hpp"
#include "engine/ports/bitmap.hpp"

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

namespace engine {

/// A corner of a triangle, in the pixels of the target; `u` and `v` run from 0 to 1 over the texture.
struct Vertex {
    float x = 0;
    float y = 0;
    Pixel tint;
    float u = 0;
    float v = 0;
};

enum class Blend {
    over,    ///< Premultiplied alpha.
    replace, ///< Faster, for what is known to be opaque.
};

/// Must not outlive its renderer.
class Texture {
public:
    virtual ~Texture() = default;
    virtual PixelSize size() const = 0;

    /// Replaces the pixels by those of a bitmap of the same size.
    virtual void update(const Bitmap& bitmap) = 0;

    /// Names the pixels that it holds: no other texture, and no other state of this one, has the same.
    std::uint64_t stamp() const { return stamp_; }

protected:
    /// For the renderer, whenever the pixels may change.
    void restamp() { stamp_ = nextStamp(); }

private:
    static std::uint64_t nextStamp() {
        static std::atomic<std::uint64_t> stamps{0};
        return ++stamps;
    }

    std::uint64_t stamp_ = nextStamp();
};

/// Draws triangles into the window or into a texture. Making a texture throws when the device cannot.
class Renderer {
public:
    virtual ~Renderer() = default;

    virtual PixelSize windowSize() const = 0;
    virtual int largestTextureSide() const = 0;
    virtual std::size_t textureBytes() const = 0;

    /// The size of each texture about to be made, so that what keeps textures that can be drawn again can
    /// make room first.
    Signal<PixelSize> making;

    std::unique_ptr<Texture> makeTexture(const Bitmap& bitmap) {
        aboutToMake(bitmap.size);
        return newTexture(bitmap);
    }
    /// A texture to draw into; its content is undefined until it is cleared.
    std::unique_ptr<Texture> makeTarget(PixelSize size) {
        aboutToMake(size);
        return newTarget(size, false);
    }
    /// The same, for a picture that is only ever drawn pixel for pixel: it is read without filtering,
    /// which costs less and, so placed, gives the same.
    std::unique_ptr<Texture> makeExactTarget(PixelSize size) {
        aboutToMake(size);
        return newTarget(size, true);
    }

    /// Where drawing and reading go from now on; null is the window. Lifts the clip.
    virtual void setTarget(Texture* target) = 0;
    virtual void setClip(std::optional<PixelRect> clip) = 0;

    /// Fills the whole target, whatever the clip.
    virtual void clear(Pixel color) = 0;
    virtual void draw(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices,
                      Blend blend) = 0;

    /// Waits for all drawing so far.
    virtual Bitmap read(PixelRect area) = 0;
    virtual void present() = 0;
    /// Waits until the device has let go of the textures destroyed so far.
    virtual void finish() = 0;

protected:
    virtual std::unique_ptr<Texture> newTexture(const Bitmap& bitmap) = 0;
    virtual std::unique_ptr<Texture> newTarget(PixelSize size, bool exact) = 0;

private:
    void aboutToMake(PixelSize size) const { making.emit(size); }
};

} // namespace engine
