/*
 * Keeps a record of each finger that is down and decides who hears its touches. dispatch() updates
 * the record and hands a copy to route(), which tries the holder, or else a capturing ancestor and
 * the objects hit, and last the global listeners. Listeners may change focus, cancel touches or
 * remove nodes while they run, so records are looked up again after them and handles are tested
 * before use.
 */
#include "engine/display/touch_router.hpp"

namespace engine {
namespace {

Touch cancelled(Touch touch) {
    touch.phase = TouchPhase::cancelled;
    return touch;
}

} // namespace

void TouchRouter::dispatch(Touch touch) {
    if (touch.phase == TouchPhase::began) {
        cancel(touch.id); // The device may have lost its earlier end.
        // No record is made, so the later events of this finger find none and are dropped below.
        if (!multitouch && !fingers_.empty())
            return;
        fingers_[touch.id].start = touch.position;
    }
    const auto live = fingers_.find(touch.id);
    if (live == fingers_.end())
        return;

    live->second.position = touch.position;
    // A copy, because the record may be erased here or by a listener. A finished touch is erased
    // before anyone hears of it, so a listener can no longer give it a holder.
    const Finger finger = live->second;
    touch.start = finger.start;
    if (touch.isOver())
        fingers_.erase(live);
    route(touch, finger);
}

void TouchRouter::dispatch(const Wheel& wheel) {
    for (const auto& hit : hitsAt(wheel.position))
        if (hit && hit->handleWheel(wheel))
            return;
}

void TouchRouter::setFocus(Node& node, TouchId id) {
    // A finger's holder has three states: absent, when the objects hit are tried; a live node; and
    // a null handle, when the rest of the touch is swallowed.
    if (const auto live = fingers_.find(id); live != fingers_.end())
        live->second.holder = node;
}

void TouchRouter::releaseFocus(TouchId id) {
    if (const auto live = fingers_.find(id); live != fingers_.end())
        live->second.holder.reset();
}

void TouchRouter::cancelAll() {
    // Starts from begin() each time, as listeners may alter the map. It relies on a cancelled
    // touch being over, which makes dispatch() erase the record.
    while (!fingers_.empty())
        cancel(fingers_.begin()->first);
}

void TouchRouter::cancel(TouchId id) {
    if (const auto live = fingers_.find(id); live != fingers_.end())
        dispatch(Touch{TouchPhase::cancelled, id, live->second.position});
}

void TouchRouter::route(const Touch& touch, Finger finger) {
    // Found before any listener runs: what one of them changes does not redirect the event in hand.
    const Node::Hits hits = hitsAt(touch.position);
    // Set on the copy alone, so releasing the holder of all takes effect from the next event.
    // While hidden it is passed over, and a finger's own holder comes first.
    if (!finger.holder && holderOfAll_ && holderOfAll_->isShown())
        finger.holder = holderOfAll_;

    const auto claims = [&](const Handle<Node>& hit) { return hit && deliver(touch, *hit); };
    const bool claimed = finger.holder ? routeToHolder(touch, *finger.holder, hits)
                                       : (!hits.empty() && capture(touch, *hits.front(), false)) ||
                                             std::any_of(hits.begin(), hits.end(), claims);

    const auto live = fingers_.find(touch.id);
    if (live == fingers_.end() && !touch.isOver())
        return; // Cancelled on its way.
    if (!claimed) {
        // Remembered for the end: if an object claims that, the global listeners get a cancelled
        // touch in its place.
        if (live != fingers_.end())
            live->second.heardGlobally = true;
        unclaimed.emitThrough(diagnostics_, touch);
    } else if (touch.isOver() && finger.heardGlobally) {
        unclaimed.emitThrough(diagnostics_, cancelled(touch));
    }
}

// Counts as claimed in every case, so touches with a holder do not reach the global listeners as
// they are, even when the holder is gone.
bool TouchRouter::routeToHolder(const Touch& touch, const Handle<Node>& holder, const Node::Hits& hits) {
    if (holder && !holder->isShown()) {
        deliver(cancelled(touch), *holder);
        if (const auto live = fingers_.find(touch.id); live != fingers_.end())
            live->second.holder = Handle<Node>(); // Held by nobody: the rest goes nowhere.
    } else if (holder && !capture(touch, *holder, true)) {
        // Objects in front of the holder may listen in, but only when the holder itself is under
        // the finger.
        const auto itself =
            std::find_if(hits.begin(), hits.end(), [&](auto& hit) { return hit.get() == holder.get(); });
        for (auto hit = hits.begin(); itself != hits.end() && hit != itself; ++hit)
            if (*hit && (*hit)->overhearsTouches)
                deliver(touch, **hit);
        // Asked again, since one of those listeners may have removed it.
        if (holder)
            deliver(touch, *holder);
    }
    return true;
}

// Goes from the nearest ancestor outwards, and the first that wants the touch becomes its holder.
// A receiver that held the focus is told of a cancel first, so that it does not wait for an end.
bool TouchRouter::capture(const Touch& touch, Node& receiver, bool holdsFocus) {
    for (Node* above = receiver.parent(); above; above = above->parent()) {
        if (!above->capturesTouch(touch))
            continue;
        if (holdsFocus)
            deliver(cancelled(touch), receiver);
        // Before the delivery, so that a listener of the new holder can still release the focus.
        setFocus(*above, touch.id);
        deliver(touch, *above);
        return true;
    }
    return false;
}

// The node's own handler runs even if a listener has claimed the touch, unless a listener removed
// the node.
bool TouchRouter::deliver(const Touch& touch, Node& node) {
    bool claimed = node.touch.emitThrough(diagnostics_, touch);
    if (!node.isRemoved())
        diagnostics_([&] { claimed |= node.handleTouch(touch); });
    return claimed;
}

Node::Hits TouchRouter::hitsAt(Vec2 point) const {
    Node::Hits hits;
    static_cast<Node&>(root_).collectHits(point, root_.localTransform(), hits);
    return hits;
}

} // namespace engine
