#pragma once

#include "engine/ports/bitmap.hpp"

#include <cairo.h>

#include <memory>
#include <span>
#include <string>

namespace baker {

/// Owns an object of a C library, and ends it with that library's function.
template <auto release>
struct Releaser {
    void operator()(auto* object) const { release(object); }
};
template <class T, auto release>
using Owned = std::unique_ptr<T, Releaser<release>>;

using Canvas = Owned<cairo_t, cairo_destroy>;

/// Pixels as Cairo holds them: premultiplied, 0xAARRGGBB.
class Image {
public:
    /// Transparent. Throws when the size is empty or absurd.
    explicit Image(engine::PixelSize size);
    static Image fromPng(std::string_view bytes);

    engine::PixelSize size() const;
    cairo_surface_t* surface() const { return surface_.get(); }
    Canvas canvas() const { return Canvas(cairo_create(surface())); }

    /// Row by row from the top.
    std::span<const std::uint32_t> pixels() const;

    /// The smallest rectangle around all that is not transparent; of no size when nothing is.
    engine::PixelRect inked() const;

    Image cut(engine::PixelRect area) const;
    Image halved() const;

    /// Multiplied by the colour; its alpha is ignored.
    Image tinted(engine::Color tint) const;

    void paste(const Image& other, int x, int y);

    std::string png() const;

private:
    explicit Image(cairo_surface_t* surface);

    Owned<cairo_surface_t, cairo_surface_destroy> surface_;
};

} // namespace baker
