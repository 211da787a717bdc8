#pragma once

#include "engine/ports/bitmap.hpp"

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
};

/// Draws triangles into the window or into a texture. Making a texture throws when the device cannot.
class Renderer {
public:
    virtual ~Renderer() = default;

    virtual PixelSize windowSize() const = 0;
    virtual int largestTextureSide() const = 0;
    virtual std::size_t textureBytes() const = 0;

    virtual std::unique_ptr<Texture> makeTexture(const Bitmap& bitmap) = 0;

    /// A texture to draw into; its content is undefined until it is cleared.
    virtual std::unique_ptr<Texture> makeTarget(PixelSize size) = 0;
    /// The same, for a picture that is only ever drawn pixel for pixel: it is read without filtering,
    /// which costs less and, so placed, gives the same.
    virtual std::unique_ptr<Texture> makeExactTarget(PixelSize size) = 0;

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
};

} // namespace engine
