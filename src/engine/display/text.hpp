#pragma once

#include "engine/display/node.hpp"
#include "engine/ports/renderer.hpp"
#include "engine/ports/typesetter.hpp"

namespace engine {

/// Lines of text in the colour of its `tint`. It is laid out when its words or style change, and drawn
/// afresh only when it is needed at another resolution.
class Text : public Node {
public:
    Text(Stage& stage, std::string text, TextStyle style);

    /// The height of its box, at whose top the lines stand; 0 for the height of the lines.
    double boxHeight = 0;

    const std::string& text() const { return text_; }
    void setText(std::string text);

    const TextStyle& style() const { return style_; }
    void setStyle(TextStyle style);

    /// The size of the lines, whatever the box's height.
    Size textSize() const { return layout().size(); }

    Bounds localBounds() const override;
    bool describeLook(Look& look) const override;

    const TextLayout& layout() const;

private:
    struct Raster {
        std::unique_ptr<Texture> texture;
        Bounds area; ///< From the corner of the box.
        double scale = 0;
    };

    void draw(Painter& painter, const Placement& placement) override;
    void rasterize(double scale);
    void invalidate();

    std::string text_;
    TextStyle style_;
    mutable std::unique_ptr<TextLayout> layout_;
    Raster raster_;
};

} // namespace engine
