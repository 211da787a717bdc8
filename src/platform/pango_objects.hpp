#pragma once

#include "engine/ports/bitmap.hpp"

#include <pango/pangocairo.h>

#include <cstdint>
#include <cstring>
#include <memory>

namespace platform {

/// Owns what a C library hands out, and gives it back with the library's own function.
template <auto release>
struct Releaser {
    void operator()(auto* object) const { release(object); }
};

template <class T, auto release>
using Released = std::unique_ptr<T, Releaser<release>>;

template <class T>
using Object = Released<T, g_object_unref>;

/// Pango counts in 1024ths.
inline double units(int pangoUnits) {
    return pango_units_to_double(pangoUnits);
}

/// A context that lays text out without hinting, so that a text breaks into the same lines in every window.
inline Object<PangoContext> unhintedContext() {
    Object<PangoContext> context(pango_font_map_create_context(pango_cairo_font_map_get_default()));
    const Released<cairo_font_options_t, cairo_font_options_destroy> options(cairo_font_options_create());
    cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_antialias(options.get(), CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(context.get(), options.get());
    pango_context_set_round_glyph_positions(context.get(), false);
    return context;
}

/// An unhinted context made on first use: finding the system's fonts takes longer than the rest of start-up.
class ContextOnDemand {
public:
    PangoContext& get() {
        if (!context_)
            context_ = unhintedContext();
        return *context_;
    }

private:
    Object<PangoContext> context_;
};

/// Lets `draw` paint into the bitmap with Cairo, then puts Cairo's pixels, premultiplied words of ARGB in
/// the machine's byte order, into the bitmap's premultiplied RGBA bytes.
template <class Draw>
void drawWithCairo(engine::Bitmap& bitmap, Draw&& draw) {
    const Released<cairo_surface_t, cairo_surface_destroy> surface(cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(bitmap.pixels.data()), CAIRO_FORMAT_ARGB32, bitmap.size.width,
        bitmap.size.height, 4 * bitmap.size.width));
    {
        const Released<cairo_t, cairo_destroy> cairo(cairo_create(surface.get()));
        std::forward<Draw>(draw)(cairo.get());
    }
    cairo_surface_flush(surface.get());
    for (engine::Pixel& pixel : bitmap.pixels) {
        std::uint32_t argb = 0;
        std::memcpy(&argb, &pixel, sizeof argb);
        const auto byte = [argb](int shift) { return static_cast<std::uint8_t>(argb >> shift); };
        pixel = {byte(16), byte(8), byte(0), byte(24)};
    }
}

} // namespace platform
