#pragma once

#include "engine/core/geometry.hpp"
#include "engine/ports/bitmap.hpp"

#include <memory>
#include <string>
#include <vector>

namespace engine {

struct Font {
    std::string families = "sans-serif"; ///< Comma-separated; a glyph comes from the first that has it.
    int weight = 400;

    friend bool operator==(const Font&, const Font&) = default;
};

enum class Align { left, center, right };

/// Lengths are in content units.
struct TextStyle {
    Font font;
    double size = 32;
    double width = 0; ///< Lines wrap at this width; 0 for no wrapping.
    Align align = Align::left;

    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

/// A text broken into lines and glyphs, the same at every scale.
class TextLayout {
public:
    virtual ~TextLayout() = default;

    /// The box of the lines; as wide as the style's width where it has one.
    virtual Size size() const = 0;

    /// What the glyphs cover, from the box's top left corner. It may reach beyond the box.
    virtual Bounds ink() const = 0;

    /// Where a caret stands before the character at this byte offset, from the box's left edge; the offset
    /// is the text's length for the end. On the first line.
    virtual double caretX(std::size_t offset) const = 0;

    /// The byte offset of the caret place nearest to `x`, on the first line.
    virtual std::size_t offsetAt(double x) const = 0;

    /// The byte offsets where a caret may stand, from 0 to the length: between characters as people see
    /// them, so never inside a character or a sequence that makes one emoji.
    virtual std::vector<std::size_t> caretStops() const = 0;

    /// White glyphs at `scale` pixels a unit, with the box's corner at the pixel `corner`.
    virtual Bitmap render(PixelSize size, Vec2 corner, double scale) const = 0;
};

class Typesetter {
public:
    virtual ~Typesetter() = default;

    /// Bytes that are not UTF-8 show as replacement characters.
    virtual std::unique_ptr<TextLayout> layOut(const std::string& text, const TextStyle& style) = 0;
};

} // namespace engine
