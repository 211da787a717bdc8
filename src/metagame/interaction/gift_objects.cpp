/*
 * Lets fingers drag gifts, and makes waiting gifts wiggle in turn. GiftObjects listens for
 * unclaimed touches and passes them to the gifts; a gift's touchId ties it to the finger that
 * holds it. Pick-ups and drops both go through announce, which switches the wiggling before it
 * emits the signal. A drop only frees the gift where it lies: calling give or putBack is left to
 * others.
 */
#include "metagame/interaction/gift_objects.hpp"

#include "application/app.hpp"
#include "lib/utils/asset_folders.hpp"

namespace quillo::metagame {

using engine::Easing;

GiftObject::GiftObject(GiftObjects& owner, std::string id, engine::Image& view, engine::Vec2 home)
    : id(std::move(id)), view(view), home(home), owner_(owner) {}

void GiftObject::attemptHighlight() {
    if (highlightingEnabled && !touchId && view && view->isVisible)
        highlight();
}

void GiftObject::highlight() {
    engine::Image& image = *view;
    // Starts from the resting pose, so that a wiggle cut short leaves no tilt or offset behind.
    image.rotation = 0;
    image.y = home.y;
    const double up = home.y - wiggleHeight;
    const double angles[] = {wiggleAngle, 0, -wiggleAngle, 0};
    const double heights[] = {up, home.y, up, home.y};
    // Steps start at 0, 300, 600 and 900 ms. With home.y at 400, y goes to 330, 400, 330 and 400
    // while the tilt goes to 5, 0, -5 and 0: two hops, leaning opposite ways.
    for (int step = 0; step < 4; ++step) {
        const engine::Duration delay = wiggleStep * step;
        image.scope().animate(
            image,
            {.rotation = angles[step], .time = wiggleStep, .delay = delay, .easing = Easing::inOutQuad});
        image.scope().animate(image, {.y = heights[step],
                                      .time = wiggleStep,
                                      .delay = delay,
                                      .easing = step % 2 == 0 ? Easing::outQuad : Easing::inQuad});
    }
}

void GiftObject::allowVisibility(bool flag) {
    if (view)
        view->isVisible = flag;
}

void GiftObject::pickUp(engine::TouchId touch, engine::Vec2 at) {
    if (!view || !view->isVisible)
        return;
    touchId = touch;
    engine::Image& image = *view;
    // A wiggle or a flight home would otherwise pull the gift away from the finger.
    image.cancelTransitions();
    image.isVisible = true;
    move(at);
    image.scope().animate(image, {.xScale = heldScale, .yScale = heldScale, .time = growTime});
    // Comes last, so listeners find the gift already held and in place.
    owner_.announce(*this, GiftState::pickedUp);
}

void GiftObject::move(engine::Vec2 at) {
    if (view && view->parent())
        view->moveTo(view->parent()->contentToLocal(at));
}

// Does not clear touchId: callers do that first, or the finger would go on moving the gift.
void GiftObject::putBack() {
    if (!view)
        return;
    engine::Image& image = *view;
    image.cancelTransitions();
    image.isVisible = true;
    image.scope().animate(image, {.x = home.x, .y = home.y, .time = flightTime});
    image.scope().animate(image, {.xScale = 1, .yScale = 1, .time = growTime});
}

void GiftObject::give() {
    touchId.reset();
    if (!view)
        return;
    engine::Image& image = *view;
    image.cancelTransitions();
    image.isVisible = false;
    // Shrinks back while hidden, ready for when it is next shown.
    image.scope().animate(image, {.xScale = 1, .yScale = 1, .time = growTime});
}

GiftObjects::GiftObjects(App& app) : app_(app), scope_(app.engine.scheduler) {
    scope_.on(app.engine.stage.touches().unclaimed, [this](const engine::Touch& touch) { onTouch(touch); });
}

GiftObject& GiftObjects::create(const std::string& id, engine::Group& parent, engine::Vec2 position) {
    auto& image = parent.add<engine::Image>(assets::imgDir + "metagame/" + id + ".png");
    image.moveTo(position);
    GiftObject& gift = *objects_.emplace_back(std::make_unique<GiftObject>(*this, id, image, position));

    const auto stagger = highlightStagger * static_cast<double>(objects_.size() - 1);
    // The reference outlives growth of the list, since each gift has its own allocation. The
    // period starts at the first wiggle: the second gift wiggles at 2.5, 7.5 and 12.5 s.
    scope_.after(stagger, [this, &gift] {
        gift.attemptHighlight();
        scope_.every(highlightPeriod, [&gift] { gift.attemptHighlight(); });
    });
    return gift;
}

void GiftObjects::releaseAll() {
    for (const auto& gift : objects_) {
        // No drop is announced here, so wiggling is switched back on by hand.
        gift->highlightingEnabled = true;
        if (gift->touchId) {
            gift->touchId.reset();
            gift->putBack();
        }
    }
}

void GiftObjects::onTouch(const engine::Touch& touch) {
    // Ends of touches are ignored too, so a gift held when this is switched off keeps its touchId
    // until releaseAll or give clears it.
    if (!enabled_)
        return;
    switch (touch.phase) {
    case engine::TouchPhase::began: {
        // Only the first gift under the finger counts, even when that one cannot be taken.
        for (const auto& gift : objects_) {
            if (gift->view && gift->view->contentBounds().contains(touch.position)) {
                // A second finger cannot take a gift that is already held.
                if (!gift->touchId)
                    gift->pickUp(touch.id, touch.position);
                break;
            }
        }
        break;
    }
    case engine::TouchPhase::moved:
        for (const auto& gift : objects_)
            if (gift->touchId == touch.id)
                gift->move(touch.position);
        break;
    case engine::TouchPhase::ended:
    case engine::TouchPhase::cancelled: {
        // Listeners may make gifts, so the list is not walked while they run.
        std::vector<GiftObject*> released;
        for (const auto& gift : objects_)
            if (gift->touchId == touch.id)
                released.push_back(gift.get());
        for (GiftObject* gift : released) {
            // Freed before the announcement, so a listener can give it or send it home at once.
            gift->touchId.reset();
            announce(*gift, GiftState::dropped);
        }
        break;
    }
    }
}

// Also reached when a character hands its gift back, since that goes through pickUp.
void GiftObjects::announce(GiftObject& gift, GiftState state) {
    for (const auto& each : objects_)
        each->highlightingEnabled = state != GiftState::pickedUp;
    interactionObject.emit(gift, state);
}

} // namespace quillo::metagame
