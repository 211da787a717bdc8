#pragma once

#include "engine/display/group.hpp"
#include "engine/ports/renderer.hpp"

namespace engine {

/// A picture that keeps whatever is drawn into it, also when the window changes its size. It starts clear.
class Snapshot : public Node {
public:
    Snapshot(Stage& stage, Size size) : Node(stage), size_(size), canvas_(stage) {}

    Size size() const { return size_; }

    /// Objects waiting to be drawn into the picture, placed from its centre.
    Group& canvas() { return canvas_; }

    /// Draws the canvas's objects into the picture at once, and removes them.
    void invalidate();

    Bounds localBounds() const override { return anchored(size_); }

private:
    void draw(Painter& painter, const Placement& placement) override;
    void onRemoved() override { canvas_.clear(); }

    void growTo(double scale);
    void drawPicture(Painter& painter, const Placement& centre) const;

    Size size_;
    Group canvas_;
    std::unique_ptr<Texture> picture_;
    double scale_ = 0; ///< The picture's pixels to a unit.
};

} // namespace engine
