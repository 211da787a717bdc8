#pragma once

#include "engine/core/task.hpp"
#include "engine/core/time.hpp"
#include "engine/display/handle.hpp"
#include "engine/display/node.hpp"

#include <map>
#include <memory>
#include <optional>

namespace quillo {

/// Slides groups, or the content of scroll views, up out of the keyboard's way and back. The record of a
/// group is shared by every field that slides it, so that a field that begins while another has slid the
/// group reckons from where the group stood before.
class KeyboardSlides {
public:
    /// Moves `group` so that `field`, whose top lies at `fieldTop`, stays above `room`.
    void slideFor(engine::Node& group, engine::Node& field, double fieldTop, double room,
                  engine::Duration time);
    /// Moves `group` back, when `field` is the one that slid it.
    void slideBack(engine::Node& group, const engine::Node& field, engine::Duration time);
    /// Where the group stands, or where it is going back to while it slides back.
    double position(const engine::Node& group) const;
    void setPosition(engine::Node& group, double y, engine::Duration time, engine::Callback onComplete = {});

private:
    struct Slide {
        std::weak_ptr<const void> group;
        engine::Handle<engine::Node> field;
        double before = 0;
        std::optional<double> restoring;
        engine::Ticket motion;
    };

    Slide& slideOf(const engine::Node& group) const;

    mutable std::map<const engine::Node*, Slide> slides_;
};

} // namespace quillo
