#pragma once

#include "engine/display/group.hpp"
#include "engine/ports/renderer.hpp"

#include <optional>
#include <vector>

namespace engine {

/// A picture that keeps whatever is drawn into it, also when the window changes its size. It starts clear.
///
/// Sketches show over the picture without becoming part of it. They are drawn into a shown copy of the
/// picture every few frames of the window, and over it as shapes meanwhile, so that a frame costs the same
/// however many there are.
class Snapshot : public Node {
public:
    /// Sketches wait this many of the window's frames, drawn over the copy as shapes, and the last draws them
    /// into it. A software device takes about as long over a pass into the copy as over the rest of a
    /// painting's frame, and far less over the sketches of a frame or two as shapes.
    static constexpr int framesBeforeCopying = 3;

    Snapshot(Stage& stage, Size size) : Node(stage), size_(size), canvas_(stage), sketches_(stage) {}

    Size size() const { return size_; }

    /// Objects waiting to be drawn into the picture, placed from its centre.
    Group& canvas() { return canvas_; }

    /// Draws the canvas's objects into the picture at once, and removes them. The sketches go.
    void invalidate();

    /// Objects to show over the picture, placed as in the canvas. They are removed once drawn into the
    /// shown copy; what they drew shows until the sketches are reset or kept.
    Group& sketches() { return sketches_; }

    /// The picture shows again as it is kept, without the sketches, and the copy goes.
    void resetSketches();

    /// What the sketches drew becomes part of the picture, as the copy shows it already. False, changing
    /// nothing, while no frame has drawn them into the copy, or when the picture must first grow finer.
    bool keepSketches();

    Bounds localBounds() const override { return anchored(size_); }

private:
    void draw(Painter& painter, const Placement& placement) override;
    void onRemoved() override {
        canvas_.clear();
        sketches_.clear();
    }

    /// The picture's pixels to a unit that the screen asks for now.
    double wantedScale() const;
    void growTo(double scale);
    void drawSketches(Painter& painter);
    void drawPicture(Painter& painter, const Texture& picture, const Placement& centre) const;

    Size size_;
    Group canvas_;
    Group sketches_;
    std::unique_ptr<Texture> picture_;
    std::unique_ptr<Texture> shown_; ///< The picture with what the sketches drew, while `sketched_`.
    bool sketched_ = false;
    int framesShown_ = 0; ///< Of the window, in which the sketches have waited.
    /// Where the copy may differ from the picture, in its pixels; anywhere when unknown.
    std::optional<std::vector<Bounds>> differs_;
    double scale_ = 0; ///< The picture's pixels to a unit.
};

} // namespace engine
