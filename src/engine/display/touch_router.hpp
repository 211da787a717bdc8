#pragma once

#include "engine/display/group.hpp"

#include <map>

namespace engine {

/// Takes each touch to the holder of its focus, or else front to back through the objects under it until
/// one claims it, and then to the global listeners.
class TouchRouter {
public:
    TouchRouter(Group& root, Diagnostics& diagnostics) : root_(root), diagnostics_(diagnostics) {}

    /// The global listeners. When they have heard of a touch but an object claims its end, they hear it
    /// cancelled, so that none waits for ever.
    Signal<const Touch&> unclaimed;

    /// While off, a finger that comes down beside another is ignored for as long as it stays.
    bool multitouch = false;

    void dispatch(Touch touch);
    void dispatch(const Wheel& wheel);

    /// Gives an object the rest of one touch. Should it be hidden or removed meanwhile, the touch is over.
    void setFocus(Node& node, TouchId id);
    void releaseFocus(TouchId id);

    /// Gives an object every touch, wherever it lands, until `releaseFocus()`.
    void setFocus(Node& node) { holderOfAll_ = node; }
    void releaseFocus() { holderOfAll_ = {}; }

    /// Ends every live touch as cancelled; what those fingers do from here on is ignored.
    void cancelAll();

private:
    struct Finger {
        Vec2 start;
        Vec2 position;
        std::optional<Handle<Node>> holder;
        bool heardGlobally = false;
    };

    void cancel(TouchId id);
    void route(const Touch& touch, Finger finger);
    bool routeToHolder(const Touch& touch, const Handle<Node>& holder, const Node::Hits& hits);
    bool capture(const Touch& touch, Node& receiver, bool holdsFocus);
    bool deliver(const Touch& touch, Node& node);
    Node::Hits hitsAt(Vec2 point) const;

    Group& root_;
    Diagnostics& diagnostics_;
    std::map<TouchId, Finger> fingers_;
    Handle<Node> holderOfAll_;
};

} // namespace engine
