/*
 * Holds pictures as Cairo surfaces and derives new ones from them. Making one from a size or from
 * PNG bytes ends in the same constructor, which checks Cairo's status. Cutting, halving and
 * pasting draw through a canvas, while tinting and the search for ink work on the pixel words
 * directly. That is why reading pixels flushes the surface first and writing them marks it dirty
 * afterwards.
 */
#include "baker/image.hpp"

#include <algorithm>
#include <stdexcept>

namespace baker {

namespace {

constexpr int largestSide = 16384;

cairo_surface_t* createSurface(engine::PixelSize size) {
    if (std::min(size.width, size.height) < 1 || std::max(size.width, size.height) > largestSide)
        throw std::runtime_error("cannot draw a picture of " + std::to_string(size.width) + " by " +
                                 std::to_string(size.height) + " pixels");
    return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size.width, size.height);
}

} // namespace

Image::Image(engine::PixelSize size) : Image(createSurface(size)) {}

// Cairo reports failure through a surface in an error state, not a null pointer. The member owns
// the surface before the check, so a throw still releases it.
Image::Image(cairo_surface_t* surface) : surface_(surface) {
    if (const cairo_status_t status = cairo_surface_status(surface))
        throw std::runtime_error(cairo_status_to_string(status));
}

Image Image::fromPng(std::string_view bytes) {
    // Captures nothing, so that it converts to the plain function pointer Cairo expects. The view
    // itself serves as the cursor: each call shortens it by what was read.
    const auto take = [](void* source, unsigned char* target, unsigned count) {
        auto& rest = *static_cast<std::string_view*>(source);
        if (rest.size() < count)
            return CAIRO_STATUS_READ_ERROR;
        rest.remove_prefix(rest.copy(reinterpret_cast<char*>(target), count));
        return CAIRO_STATUS_SUCCESS;
    };
    return Image(cairo_image_surface_create_from_png_stream(take, &bytes));
}

engine::PixelSize Image::size() const {
    return {cairo_image_surface_get_width(surface()), cairo_image_surface_get_height(surface())};
}

std::span<const std::uint32_t> Image::pixels() const {
    // Finishes pending drawing, which might otherwise not be in memory yet. With four bytes to a
    // pixel, Cairo's rows have no padding, so one span covers them all.
    cairo_surface_flush(surface());
    return {reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surface())),
            static_cast<std::size_t>(size().width) * size().height};
}

engine::PixelRect Image::inked() const {
    const auto [width, height] = size();
    const auto isInk = [](std::uint32_t pixel) { return pixel != 0; };
    // Left and top start too large and right and bottom too small, so the first row with ink sets
    // all four. Right and bottom are exclusive.
    int left = width, top = height, right = 0, bottom = 0;
    for (int y = 0; y < height; ++y) {
        const auto row = pixels().subspan(static_cast<std::size_t>(y) * width, width);
        const auto first = std::ranges::find_if(row, isInk);
        if (first == row.end())
            continue;
        left = std::min<int>(left, first - row.begin());
        // Counts from the row's start to just past its last ink: in a row of 10 with the last ink
        // at index 6, the reverse search stops after 3 pixels, giving 7.
        right = std::max<int>(right, row.rend() - std::find_if(row.rbegin(), row.rend(), isInk));
        top = std::min(top, y);
        bottom = y + 1;
    }
    return bottom == 0 ? engine::PixelRect{} : engine::PixelRect{left, top, right - left, bottom - top};
}

Image Image::cut(engine::PixelRect area) const {
    Image piece({area.width, area.height});
    // The negative offset moves the area's corner to the origin. Whatever part of the area lies
    // outside this picture stays transparent.
    piece.paste(*this, -area.x, -area.y);
    return piece;
}

Image Image::halved() const {
    // Odd sides round up, 5 to 3, so that the last row or column is not lost.
    Image half({(size().width + 1) / 2, (size().height + 1) / 2});
    const Canvas target = half.canvas();
    cairo_scale(target.get(), 0.5, 0.5);
    cairo_set_source_surface(target.get(), surface(), 0, 0);
    // At exactly one half, this is the mean of four pixels: nothing bleeds in from further away.
    cairo_pattern_set_filter(cairo_get_source(target.get()), CAIRO_FILTER_BILINEAR);
    cairo_paint(target.get());
    return half;
}

Image Image::tinted(engine::Color tint) const {
    Image result(size());
    auto* target = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(result.surface()));
    std::ranges::transform(pixels(), target, [tint](std::uint32_t pixel) {
        const auto channel = [pixel](int shift, double factor) {
            // Colour channels are already multiplied by alpha, so scaling them alone keeps the
            // pixel valid. The clamp keeps a factor above 1 from spilling into the next channel.
            return static_cast<std::uint32_t>((pixel >> shift & 0xff) * std::clamp(factor, 0.0, 1.0))
                   << shift;
        };
        return channel(24, 1) | channel(16, tint.r) | channel(8, tint.g) | channel(0, tint.b);
    });
    cairo_surface_mark_dirty(result.surface());
    return result;
}

void Image::paste(const Image& other, int x, int y) {
    const Canvas target = canvas();
    cairo_set_source_surface(target.get(), other.surface(), x, y);
    cairo_paint(target.get());
}

std::string Image::png() const {
    const auto append = [](void* target, const unsigned char* data, unsigned count) {
        static_cast<std::string*>(target)->append(reinterpret_cast<const char*>(data), count);
        return CAIRO_STATUS_SUCCESS;
    };
    std::string bytes;
    if (const cairo_status_t status = cairo_surface_write_to_png_stream(surface(), append, &bytes))
        throw std::runtime_error(cairo_status_to_string(status));
    return bytes;
}

} // namespace baker
