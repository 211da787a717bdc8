#pragma once

#include "engine/core/geometry.hpp"
#include "engine/ports/bitmap.hpp"
#include "engine/ports/typesetter.hpp"

#include <memory>
#include <string>

namespace engine {

/// How a page is set where it says nothing itself. Lengths are the page's own pixels.
struct HtmlStyle {
    double width = 800; ///< The lines wrap at this width.
    Font font;          ///< Its families also stand behind any that the page names, for glyphs those lack.
    double fontSize = 16;
    std::string language = "en";
};

/// A page laid out at one width, in the page's own pixels from its top left corner.
class HtmlDocument {
public:
    virtual ~HtmlDocument() = default;

    /// As wide as the style's width, or wider where something will not wrap; as high as what it holds.
    virtual Size size() const = 0;

    /// The part `area` of the page at `scale` bitmap pixels to one of its own; clear where it paints
    /// nothing.
    virtual Bitmap render(const Bounds& area, double scale) const = 0;

    /// The address that a link under this point gives, as the page writes it; empty where there is none.
    virtual std::string linkAt(Vec2 point) const = 0;
};

class HtmlRenderer {
public:
    virtual ~HtmlRenderer() = default;

    /// Any text is taken: what is not HTML is shown as it can be. Throws a `std::runtime_error` for a
    /// page too large or too deeply nested to lay out safely.
    virtual std::unique_ptr<HtmlDocument> layOut(const std::string& html, const HtmlStyle& style) = 0;
};

} // namespace engine
