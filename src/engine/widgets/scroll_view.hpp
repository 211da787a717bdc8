#pragma once

#include "engine/display/group.hpp"

namespace engine {

/// A frame, placed by its top left corner, through which a taller page scrolls up and down: by dragging,
/// with momentum, and by the wheel. It stops at both ends without bouncing.
class ScrollView : public Container {
public:
    ScrollView(Stage& stage, Size size);

    /// The page. Its objects are placed from its top left corner.
    Group& content() const { return content_; }

    /// From the page's top to the bottom of its lowest object.
    double contentHeight() const { return std::max(content_.localBounds().yMax, 0.0); }

    /// The y of the page's top within the frame: 0 at the top, negative further down.
    double contentPosition() const { return content_.y; }

    /// Stops at the nearer end when the position lies beyond it.
    void scrollToPosition(double position, Duration time = 0ms, Callback onComplete = {});

private:
    bool capturesTouch(const Touch& touch) override;
    bool handleTouch(const Touch& touch) override;
    bool handleWheel(const Wheel& wheel) override;
    void collectHits(Vec2 point, const Transform& toContent, Hits& hits) override;

    void grab(const Touch& touch);
    void measureSpeed(const Frame& frame);
    void coast(const Frame& frame);
    void stop();
    double limited(double position) const;

    Group& content_;
    std::optional<TouchId> finger_;
    double fingerY_ = 0;
    double lastPosition_ = 0;
    double speed_ = 0; ///< Units a second.
    double glideGoal_ = 0;
    Ticket everyFrame_;
    Ticket glide_;
};

} // namespace engine
