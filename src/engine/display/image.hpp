#pragma once

#include "engine/display/node.hpp"
#include "engine/display/picture.hpp"

namespace engine {

/// One picture that holds several frames.
struct ImageSheet {
    std::shared_ptr<Picture> picture;
    std::vector<Bounds> frames; ///< In the units of the picture's size.

    /// Where a frame lies, in fractions of the picture.
    Bounds source(std::size_t frame) const;
};

/// Shows a picture, or one frame of a sheet. When the picture could not be loaded it shows nothing.
class Image : public Node {
public:
    Image(Stage& stage, const std::string& resourceName, std::optional<Size> size = {});
    Image(Stage& stage, const ImageSheet& sheet, std::size_t frame);

    Size size; ///< The picture's or frame's own, unless another was given.

    Bounds localBounds() const override { return anchored(size); }
    void visitPictures(const std::function<void(Picture&)>& visit) const override {
        if (picture_)
            visit(*picture_);
    }
    bool coversOpaquely(const Transform& toPixels, const Bounds& pixels) const override;
    bool describeLook(Look& look) const override {
        describePlacement(look);
        look.add(reinterpret_cast<std::uintptr_t>(picture_.get()), size, source_);
        return true;
    }

private:
    void draw(Painter& painter, const Placement& placement) override;
    void addCovers(Painter& painter, const Placement& placement) const override;

    void drawWhole(Painter& painter, const Placement& placement);

    std::shared_ptr<Picture> picture_;
    Bounds source_;
};

} // namespace engine
