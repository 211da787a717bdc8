#pragma once

#include "engine/core/geometry.hpp"
#include "engine/ports/bitmap.hpp"

namespace engine {

/// How the content area lies in a window: scaled to fit and centred. A wider window shows more at both
/// sides, up to `widest`; beyond that, and above and below, are bars.
class Screen {
public:
    static constexpr Size content{2048, 1536};
    static constexpr Size widest{2730, 1536};
    static constexpr Vec2 centre{content.width / 2, content.height / 2};

    explicit Screen(PixelSize window);

    PixelSize window() const { return window_; }

    /// Pixels to a content unit.
    double scale() const { return scale_; }

    /// What can be seen, in content units, and how far that reaches beyond each side of the content area.
    Bounds visible() const;
    double margin() const { return visible().xMax - content.width; }

    /// What can be seen, in pixels.
    PixelRect viewport() const;

    Transform toPixels() const;
    Vec2 toContent(Vec2 pixel) const { return (pixel - toPixels().origin) / scale_; }

private:
    PixelSize window_;
    double scale_;
};

/// The pixels whose centres lie within `bounds`, which must be finite.
PixelRect pixelsWithin(const Bounds& bounds);

} // namespace engine
