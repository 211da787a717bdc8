#pragma once

#include "engine/display/group.hpp"
#include "engine/display/shapes.hpp"
#include "engine/display/snapshot.hpp"

#include <map>

namespace quillo::fishy {

using namespace std::chrono_literals;

/// A surface on which each finger paints its own stroke of round dots joined by a thick line. Twice a second
/// the strokes are baked into one picture and carried on from where each finger is.
///
/// It hears the touches that no control has taken, through the stage's global listeners.
class Sketchpad : public engine::Container {
public:
    static constexpr engine::Duration commitPeriod = 500ms;
    /// A finger draws once it has gone this far across or down from the last point drawn.
    static constexpr double minimumMove = 8;

    struct LiveStroke {
        engine::Handle<engine::Group> group;
        engine::Handle<engine::Line> line;
        engine::TouchId touchId = 0;
        engine::Vec2 last;
    };

    /// Enabled, and listening.
    Sketchpad(engine::Stage& stage, engine::Size size, double strokeWidth, int maxTouchCount = 10);

    /// Enables it and starts listening; the constructor runs it.
    void init();
    void enable();
    void disable();
    bool isEnabled() const { return enabled_; }
    /// Forgets the live strokes, and takes them off without drawing them into the picture.
    void clearStrokes();

    void touch(const engine::Touch& touch);
    void startTouch(engine::Vec2 point, engine::TouchId id);
    void moveTouch(engine::TouchId id, engine::Vec2 point);
    void endTouch(engine::TouchId id);
    /// Bakes the strokes into the picture; with `restart` each finger paints on from its last point.
    void commitStrokes(bool restart);
    /// Every finger stops painting until it is lifted and put down again.
    void endTouches();
    /// The whole picture becomes this colour.
    void clear(engine::Color color);
    /// Draws an object into the picture, at its position from the centre, and discards it.
    void stampObject(engine::Node& object);

    void setStrokeColor(engine::Color color) { strokeColor_ = color; }
    engine::Color strokeColor() const { return strokeColor_; }
    void setStrokeWidth(double width) { strokeWidth_ = width; }
    double strokeWidth() const { return strokeWidth_; }
    const LiveStroke* getTouchForId(engine::TouchId id) const;
    int getTouchCount() const { return static_cast<int>(touches_.size()); }
    int maxTouchCount() const { return maxTouchCount_; }
    /// The groups of the strokes not yet baked.
    std::size_t strokeGroupCount() const { return strokeGroup_.children().size(); }
    void destroy();

private:
    engine::Vec2 local(engine::Vec2 contentPoint) const { return contentPoint - position(); }
    void addDot(engine::Group& group, engine::Vec2 at);
    /// Shows the live strokes over the picture anew.
    void sketchStrokes();

    engine::Snapshot& snapshot_;
    engine::Group& strokeGroup_;
    std::map<engine::TouchId, LiveStroke> touches_;
    engine::Color strokeColor_{0.2, 0.8, 0.2};
    double strokeWidth_;
    int maxTouchCount_;
    bool enabled_ = false;
    engine::Ticket commitTimer_;
    engine::Ticket listener_;
};

} // namespace quillo::fishy
