/*
 * Turns touches into strokes, one for each finger, which undo and redo move between two lists. A
 * beginning touch takes the focus; its moves and its end are then matched to the stroke by touch
 * id. A new stroke stands in the list of strokes and, until its finger lifts, in the map as well.
 * Both hold handles, so a stroke that has been removed must be expected to read as null.
 */
#include "lib/utils/fingerpaint_multi.hpp"

#include "engine/display/stage.hpp"

#include <utility>

namespace quillo {

/// A dot where the touch began, a line along its moves, and a dot where it ended.
class FingerpaintCanvas::Stroke : public engine::Group {
public:
    using Group::Group;

    void addDot(engine::Vec2 at, const engine::Stroke& brush) {
        add<engine::Circle>(brush.width / 2, brush.color).moveTo(at);
    }

    void extend(engine::Vec2 start, engine::Vec2 to, const engine::Stroke& brush) {
        if (line_)
            line_->points.push_back(to);
        else
            line_ = add<engine::Line>(start, to, brush);
        // Set at each move, so a new colour or width changes the whole line, not just its next
        // part.
        line_->stroke = brush;
    }

private:
    engine::Handle<engine::Line> line_;
};

FingerpaintCanvas::FingerpaintCanvas(engine::Stage& stage, const FingerpaintOptions& options)
    : Container(stage, options.size), brush_{options.strokeWidth, options.paintColor} {
    const engine::Size screen = stage.screen().visible().size();
    size = {size.width > 0 ? size.width : screen.width, size.height > 0 ? size.height : screen.height};
    moveTo(engine::Screen::centre);

    background_ = add<engine::Rect>(engine::Size{3 * screen.width, 3 * screen.height}, options.canvasColor);
    background_->isHitTestable = true;
}

void FingerpaintCanvas::endStroke() {
    // The flag falls with the first call, so a second cannot release a focus that something else
    // has taken.
    if (std::exchange(holdsFocus_, false))
        stage().touches().releaseFocus();
}

void FingerpaintCanvas::clear() {
    endStroke();
    removeAll(strokes_);
    drawing_.clear();
}

bool FingerpaintCanvas::handleTouch(const engine::Touch& touch) {
    if (touch.isOver())
        return finish(touch);
    return touch.phase == engine::TouchPhase::began ? begin(touch) : extend(touch);
}

bool FingerpaintCanvas::begin(const engine::Touch& touch) {
    if (!isActive)
        return false;
    // A new stroke ends the chance to redo, so the hidden ones are removed for good.
    removeAll(undone_);
    stage().touches().setFocus(*this);
    holdsFocus_ = true;

    auto& stroke = add<Stroke>();
    stroke.addDot(contentToLocal(touch.position), brush_);
    drawing_[touch.id] = strokes_.emplace_back(stroke);
    return true;
}

bool FingerpaintCanvas::extend(const engine::Touch& touch) {
    // With no stroke in progress, the fallback in `strokeOf` would lengthen one that is already
    // finished.
    Stroke* stroke = drawing_.empty() ? nullptr : strokeOf(touch.id);
    if (stroke)
        stroke->extend(contentToLocal(touch.start), contentToLocal(touch.position), brush_);
    return stroke != nullptr;
}

bool FingerpaintCanvas::finish(const engine::Touch& touch) {
    // Looked up before the erase, or the touch would lose its own stroke and dot the newest.
    Stroke* stroke = strokeOf(touch.id);
    drawing_.erase(touch.id);
    if (stroke)
        stroke->addDot(contentToLocal(touch.position), brush_);
    return stroke != nullptr;
}

/// The newest stroke for a touch that began none; null when the stroke is gone.
FingerpaintCanvas::Stroke* FingerpaintCanvas::strokeOf(engine::TouchId id) const {
    if (const auto own = drawing_.find(id); own != drawing_.end())
        return own->second.get();
    return strokes_.empty() ? nullptr : strokes_.back().get();
}

void FingerpaintCanvas::moveNewest(Strokes& from, Strokes& to, bool visible) {
    if (from.empty())
        return;
    to.push_back(from.back());
    from.pop_back();
    to.back()->isVisible = visible;
}

void FingerpaintCanvas::removeAll(Strokes& strokes) {
    for (; !strokes.empty(); strokes.pop_back())
        strokes.back()->remove();
}

} // namespace quillo
