/*
 * Turns touches into painted strokes and bakes them into a snapshot. A live stroke is held twice:
 * as nodes in the hidden `strokeGroup_`, the record to rebuild or bake from, and as sketches in
 * the snapshot, which are what shows. `touches_` ties each finger to its group in that record.
 * Moves extend both copies until a commit bakes them, after which fingers still down can begin new
 * strokes. A change to one copy has to be matched in the other.
 */
#include "activities/fishy/sketchpad.hpp"

#include "engine/display/stage.hpp"

#include <utility>

namespace quillo::fishy {

Sketchpad::Sketchpad(engine::Stage& stage, engine::Size size, double strokeWidth, int maxTouchCount)
    : Container(stage, size),
      snapshot_(add<engine::Snapshot>(size)),
      strokeGroup_(add<engine::Group>()),
      strokeWidth_(strokeWidth),
      maxTouchCount_(maxTouchCount) {
    // The strokes show through the snapshot's sketches, each part drawn once rather than every frame.
    strokeGroup_.isVisible = false;
    init();
}

void Sketchpad::init() {
    enable();
    listener_.cancel();
    listener_ = scope().on(stage().touches().unclaimed, [this](const engine::Touch& event) {
        touch(event);
        return false;
    });
}

// A repeated call keeps the running timer, so commits don't double up, but it still drops the live
// strokes.
void Sketchpad::enable() {
    enabled_ = true;
    if (!commitTimer_.active())
        commitTimer_ = scope().every(commitPeriod, [this] { commitStrokes(true); });
    clearStrokes();
}

void Sketchpad::disable() {
    enabled_ = false;
    commitTimer_.cancel();
    clearStrokes();
}

void Sketchpad::clearStrokes() {
    touches_.clear();
    strokeGroup_.clear();
    snapshot_.resetSketches();
}

void Sketchpad::touch(const engine::Touch& event) {
    switch (event.phase) {
    case engine::TouchPhase::began:
        // A finger over the limit gets no entry in `touches_`, so its later moves do nothing, even
        // once another finger lifts.
        if (enabled_ && getTouchCount() < maxTouchCount_)
            startTouch(event.position, event.id);
        break;
    case engine::TouchPhase::moved:
        if (enabled_)
            moveTouch(event.id, event.position);
        break;
    case engine::TouchPhase::ended:
    case engine::TouchPhase::cancelled: endTouch(event.id); break;
    }
}

void Sketchpad::addDot(engine::Group& group, engine::Vec2 at) {
    group.add<engine::Circle>(strokeWidth_ / 2, strokeColor_).moveTo(at);
    snapshot_.sketches().add<engine::Circle>(strokeWidth_ / 2, strokeColor_).moveTo(at);
}

void Sketchpad::sketchStrokes() {
    snapshot_.resetSketches();
    engine::Group& sketches = snapshot_.sketches();
    for (const auto& stroke : strokeGroup_.children())
        for (const auto& part : dynamic_cast<const engine::Group&>(*stroke).children()) {
            // `moveTouch` starts a line with two points, so both indexes exist; the whole list
            // then replaces them.
            if (const auto* line = dynamic_cast<const engine::Line*>(part.get()))
                sketches.add<engine::Line>(line->points[0], line->points[1], line->stroke).points =
                    line->points;
            else if (const auto* dot = dynamic_cast<const engine::Circle*>(part.get()))
                sketches.add<engine::Circle>(dot->size.width / 2, dot->fill).moveTo(dot->position());
        }
}

void Sketchpad::startTouch(engine::Vec2 point, engine::TouchId id) {
    auto& group = strokeGroup_.add<engine::Group>();
    const engine::Vec2 at = local(point);
    addDot(group, at);
    touches_[id] = {group, {}, id, at};
}

void Sketchpad::moveTouch(engine::TouchId id, engine::Vec2 point) {
    const auto found = touches_.find(id);
    if (found == touches_.end() || !found->second.group)
        return;
    LiveStroke& stroke = found->second;
    const engine::Vec2 at = local(point);
    // Measured per axis from the last point drawn: 7 across and 7 down adds nothing, but a slow
    // finger still draws once its small steps add up to 8.
    if (std::abs(at.x - stroke.last.x) < minimumMove && std::abs(at.y - stroke.last.y) < minimumMove)
        return;
    const engine::Stroke brush{strokeWidth_, strokeColor_};
    bool restyled = false;
    if (!stroke.line) {
        // Behind the dots, so that each joint shows one round cap.
        auto& line = stroke.group->add<engine::Line>(stroke.last, at, brush);
        line.toBack();
        stroke.line = line;
    } else {
        stroke.line->points.push_back(at);
        restyled = stroke.line->stroke.width != brush.width || stroke.line->stroke.color != brush.color;
        stroke.line->stroke = brush;
    }
    snapshot_.sketches().add<engine::Line>(stroke.last, at, brush);
    addDot(*stroke.group, at);
    stroke.last = at;
    if (restyled) // The whole line takes the new brush, so what it drew so far is drawn again.
        sketchStrokes();
}

// The stroke itself stays in `strokeGroup_` until the next commit bakes it.
void Sketchpad::endTouch(engine::TouchId id) {
    touches_.erase(id);
}

void Sketchpad::commitStrokes(bool restart) {
    if (snapshot_.keepSketches()) { // They show already, so no frame has to draw them all again.
        strokeGroup_.clear();
    } else if (!strokeGroup_.children().empty()) {
        // Inserting a node takes it out of `strokeGroup_`, which is what ends this loop.
        while (!strokeGroup_.children().empty())
            snapshot_.canvas().insert(*strokeGroup_.children().front());
        snapshot_.invalidate();
    }
    // Moved out first, because `startTouch` refills `touches_` while the old entries are being
    // read. `startTouch` also subtracts the pad's position, so it is added back: with the pad at
    // (100, 50), a last point of (20, 30) goes in as (120, 80) and comes out unchanged.
    auto live = std::exchange(touches_, {});
    if (restart)
        for (const auto& [id, stroke] : live)
            startTouch(stroke.last + position(), id);
}

void Sketchpad::endTouches() {
    commitStrokes(false);
    touches_.clear();
}

void Sketchpad::clear(engine::Color color) {
    // Strokes still pending would be baked over the new colour at the next commit, so they go in
    // beneath it now.
    commitStrokes(false);
    snapshot_.canvas().add<engine::Rect>(size, color);
    snapshot_.invalidate();
}

void Sketchpad::stampObject(engine::Node& object) {
    snapshot_.canvas().insert(object);
    snapshot_.invalidate();
    sketchStrokes(); // The live strokes still show over the stamp.
}

// The pointer holds only until that touch ends or the strokes are committed or cleared, as each of
// these drops the entry. Null for a finger that isn't painting.
const Sketchpad::LiveStroke* Sketchpad::getTouchForId(engine::TouchId id) const {
    const auto found = touches_.find(id);
    return found == touches_.end() ? nullptr : &found->second;
}

void Sketchpad::destroy() {
    disable();
    listener_.cancel();
    remove();
}

} // namespace quillo::fishy
