/*
 * Plays the colouring game with a scripted finger. winLevel takes the sleeping creatures in turn,
 * wake paints one over and over until it is awake or the time is up, and paint follows its sample
 * points while keeping clear of the awake ones. All three move the game's clock on, so creatures
 * swim and change lists during a call.
 */
#include "fishy_play.hpp"

#include <cmath>

namespace support {

using namespace quillo;
using namespace quillo::fishy;

namespace {

/// The points in an order that a finger can follow: each time the nearest one not yet visited.
std::vector<engine::Vec2> path(std::vector<engine::Vec2> points) {
    std::vector<engine::Vec2> ordered;
    // The first point is its own nearest, so the path begins there: x values of 0, 50 and 10 come
    // out as 0, 10, 50.
    engine::Vec2 at = points.empty() ? engine::Vec2{} : points.front();
    while (!points.empty()) {
        const auto nearest = std::ranges::min_element(
            points, {}, [&](engine::Vec2 p) { return std::hypot(p.x - at.x, p.y - at.y); });
        at = *nearest;
        ordered.push_back(at);
        points.erase(nearest);
    }
    return ordered;
}

} // namespace

bool FishyPlay::isAwake(const Creature& creature) const {
    // Compares addresses, so the creature must be the game's own object and not a copy.
    return std::ranges::any_of(fishy->awake(), [&](const auto& awake) { return awake.get() == &creature; });
}

bool FishyPlay::nearAnAwakeCreature(engine::Vec2 point) const {
    // A whole stroke width is kept clear around the creature, twice the brush's radius.
    const double reach = fishy->canvas()->strokeWidth();
    for (const auto& creature : fishy->awake()) {
        if (!creature->view)
            continue;
        const engine::Bounds bounds = creature->view->contentBounds();
        if (point.x > bounds.xMin - reach && point.x < bounds.xMax + reach && point.y > bounds.yMin - reach &&
            point.y < bounds.yMax + reach)
            return true;
    }
    return false;
}

void FishyPlay::paint(const Creature& creature, engine::TouchId finger, double share) {
    std::vector<engine::Vec2> points;
    for (const engine::Vec2 point : creature.samplePoints)
        points.push_back(creature.samplePosition(point));
    points = path(points);
    // Cut after ordering, so a share is one connected part of the path. Half of 23 points rounds
    // up to 12. A share above 1 would append points at the origin.
    points.resize(static_cast<std::size_t>(std::ceil(share * static_cast<double>(points.size()))));
    bool down = false;
    for (const engine::Vec2 point : points) {
        // A swimmer in the way: wait for it a while, else leave this point for the next round.
        int waited = 0;
        while (nearAnAwakeCreature(point) && waited < 120) {
            // With the finger up, the next point begins a new stroke and no line is drawn across
            // the swimmer.
            if (down)
                game.lift(finger);
            down = false;
            game.advance();
            ++waited;
        }
        if (waited == 120)
            continue;
        if (down) {
            game.move(point, finger);
        } else {
            game.press(point, finger);
            down = true;
        }
        game.advance();
    }
    if (down)
        game.lift(finger);
    game.advance();
}

bool FishyPlay::wake(const Creature& creature, engine::Duration limit) {
    const engine::Duration end = game.engine().scheduler.now() + limit;
    // The limit is looked at between rounds, so a painting under way may run past it.
    while (game.engine().scheduler.now() < end) {
        if (isAwake(creature))
            return true;
        if (!fishy->isLevelRunning())
            return false;
        paint(creature);
        if (game.advanceUntil([&] { return isAwake(creature); }, 1200ms))
            return true;
    }
    return isAwake(creature);
}

bool FishyPlay::winLevel() {
    const int level = *fishy->getLevel();
    while (fishy->isLevelRunning() && !fishy->sleeping().empty()) {
        // The reference stays good when the creature changes lists, as the lists hold pointers.
        const Creature& next = *fishy->sleeping().front();
        if (!wake(next)) {
            ADD_FAILURE() << "a creature of level " << level << "_" << *fishy->getTrial()
                          << " did not wake: " << next.type << " " << next.poseIndex;
            return false;
        }
    }
    // The level may end a little after its last creature wakes.
    return game.advanceUntil([&] { return fishy->sleeping().empty() && !fishy->isLevelRunning(); }, 2s);
}

} // namespace support
