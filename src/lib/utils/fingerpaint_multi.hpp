#pragma once

#include "engine/display/group.hpp"
#include "engine/display/shapes.hpp"

#include <map>

namespace quillo {

struct FingerpaintOptions {
    engine::Size size; ///< A side that is not above 0 is that of the visible screen.
    double strokeWidth = 10;
    engine::Color paintColor = engine::colors::black;
    engine::Color canvasColor = engine::colors::white;
};

/// A canvas, centred on the screen, on which each finger draws a stroke that can be taken back.
/// From its first stroke on it holds the focus of all touches, until `endStroke` or `clear`.
class FingerpaintCanvas : public engine::Container {
public:
    explicit FingerpaintCanvas(engine::Stage& stage, const FingerpaintOptions& options = {});

    /// While false, no new stroke begins.
    bool isActive = true;

    /// The line of a stroke in progress takes these at its next move.
    void setPaintColor(engine::Color color) { brush_.color = color; }
    void setStrokeWidth(double width) { brush_.width = width; }

    void setCanvasColor(engine::Color color) { background_->fill = color; }

    std::size_t getActiveStrokeCount() const { return drawing_.size(); }
    bool isDrawing() const { return isActive && !drawing_.empty(); }

    /// Gives back the touch focus.
    void endStroke();

    /// Removes the strokes; those that were taken back can still be brought back.
    void clear();

    void undo() { moveNewest(strokes_, undone_, false); }
    void redo() { moveNewest(undone_, strokes_, true); }

private:
    class Stroke;
    using Strokes = std::vector<engine::Handle<Stroke>>;

    bool handleTouch(const engine::Touch& touch) override;
    bool begin(const engine::Touch& touch);
    bool extend(const engine::Touch& touch);
    bool finish(const engine::Touch& touch);
    Stroke* strokeOf(engine::TouchId id) const;

    static void moveNewest(Strokes& from, Strokes& to, bool visible);
    static void removeAll(Strokes& strokes);

    engine::Stroke brush_;
    engine::Handle<engine::Rect> background_;
    Strokes strokes_; ///< The oldest first.
    Strokes undone_;  ///< The last one taken back is last.
    std::map<engine::TouchId, engine::Handle<Stroke>> drawing_;
    bool holdsFocus_ = false;
};

} // namespace quillo
