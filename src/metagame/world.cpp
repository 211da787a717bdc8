/*
 * Moves the layers of an endless world with the finger and brings the view to rest afterwards.
 * While swiping is enabled, a touch that begins or moves ends running animations and wraps the
 * halves, and a move then shifts them by the finger's step times the layer's weight. The end of a
 * touch turns the last step into a snap or a throw. Both halves of a layer get the same shift, so
 * they stay side by side through every wrap. Snap points are measured on the third layer, so three
 * layers must exist before the first snap.
 */
#include "metagame/world.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace quillo::metagame {
namespace {

using engine::Easing;

constexpr double centreX = engine::Screen::content.width / 2;
constexpr double centreY = engine::Screen::content.height / 2;

engine::Group& halves(WorldLayer& layer, bool first) {
    return *(first ? layer.halfA : layer.halfB).group;
}

} // namespace

// Keeps a reference to the settings, which must therefore outlive the world.
World::World(const MetagameSettings& settings, engine::Scheduler& scheduler)
    : settings_(settings), scope_(scheduler) {}

// The order of calls counts, because the third layer made becomes the ground that snapping
// measures. The returned reference stays valid as more layers are added, since a deque does not
// move its elements when it grows at an end.
WorldLayer& World::createLayer(engine::Group& parent, double weight) {
    WorldLayer& layer = worldLayers.emplace_back(WorldLayer{.weight = weight});
    for (LayerHalf* half : {&layer.halfA, &layer.halfB}) {
        auto& group = parent.add<engine::Group>();
        half->group = group;
        half->unsortedGroup = group.add<engine::Group>();
        half->sortedGroup = group.add<engine::Group>();
    }
    layer.halfB.group->x = halfWidth;
    return layer;
}

// The two limits lie exactly 2 * halfWidth apart, so a half that is carried over lands within them
// and is not sent back. With a content width of 1250, say, wrapMargin is 2500: a half at -8800
// goes to 3700, and the right limit is 3750.
void World::updateLayerPositioning(WorldLayer& layer) const {
    for (const bool first : {true, false}) {
        engine::Group& half = halves(layer, first);
        // A jump may carry a half more than once around the world.
        while (half.x < -halfWidth - wrapMargin)
            half.x += 2 * halfWidth;
        while (half.x > engine::Screen::content.width + wrapMargin)
            half.x -= 2 * halfWidth;
    }
}

void World::stop(WorldLayer& layer) const {
    halves(layer, true).cancelTransitions();
    halves(layer, false).cancelTransitions();
}

void World::stop() {
    for (WorldLayer& layer : worldLayers)
        stop(layer);
}

void World::touch(const engine::Touch& touch) {
    const double x = touch.position.x;
    // The position is followed even while swiping is off, so that enabling it in the middle of a
    // touch does not make the world jump.
    if (!swipeEnabled) {
        lastTouchX = previousTouchX = x;
        return;
    }
    switch (touch.phase) {
    case engine::TouchPhase::began:
        for (WorldLayer& layer : worldLayers) {
            stop(layer);
            updateLayerPositioning(layer);
        }
        lastTouchX = previousTouchX = x;
        return;
    case engine::TouchPhase::moved: {
        const double dx = x - lastTouchX;
        for (WorldLayer& layer : worldLayers) {
            stop(layer);
            updateLayerPositioning(layer);
            halves(layer, true).x += dx * layer.weight;
            halves(layer, false).x += dx * layer.weight;
        }
        break;
    }
    default:
        for (WorldLayer& layer : worldLayers)
            updateLayerPositioning(layer);
        // Must run before the positions are moved on below: it takes the last move's step as the
        // velocity, and the x of this final event plays no part in it.
        release();
        break;
    }
    previousTouchX = std::exchange(lastTouchX, x);
}

void World::release() {
    const double velocity = lastTouchX - previousTouchX;
    const double speed = std::abs(velocity);
    if (settings_.snap) {
        // A finger moving right uncovers what lies to the left, hence the lower index. A last step
        // of 80 from point 3 leads to point 2, however far the world was dragged.
        if (speed < flickSpeed)
            snapTo(nearestSnapIndex(), speed);
        else
            snapTo(currentSnapIndex + (velocity > 0 ? -1 : 1), speed);
        return;
    }
    if (speed == 0)
        return;
    // Both time and distance are capped: a velocity of 50 throws 300 units in a time of 400, while
    // 100 gives 500 and 500 instead of 600 and 800.
    const engine::Duration time{std::min(8 * speed, 500.0)};
    const double throwDistance = std::clamp(6 * velocity, -500.0, 500.0);
    for (WorldLayer& layer : worldLayers) {
        updateLayerPositioning(layer);
        for (const bool first : {true, false}) {
            engine::Group& half = halves(layer, first);
            scope_.animate(
                half, {.x = half.x + throwDistance * layer.weight, .time = time, .easing = Easing::outQuad});
        }
    }
}

int World::nearestSnapIndex() const {
    const WorldLayer& layer = ground();
    // The screen's centre is put into each half's own coordinates, and a point is compared with
    // the half that holds it: x 7000 lies at 750 in the second. Of two equally near points the
    // earlier wins.
    const double xA = layer.halfA.group->contentToLocal({centreX, centreY}).x;
    const double xB = layer.halfB.group->contentToLocal({centreX, centreY}).x;
    int nearest = 1;
    double best = INFINITY;
    for (std::size_t i = 0; i < settings_.snapPoints.size(); ++i) {
        const double x = settings_.snapPoints[i].x;
        const double distance = x < halfWidth ? std::abs(x - xA) : std::abs(x - halfWidth - xB);
        if (distance < best) {
            best = distance;
            nearest = static_cast<int>(i) + 1;
        }
    }
    return nearest;
}

void World::snapTo(int index, double speed) {
    const int count = static_cast<int>(settings_.snapPoints.size());
    if (count == 0)
        return;
    // One step past either end comes round to the other: with five points, 0 becomes 5 and 6
    // becomes 1.
    if (index < 1)
        index = count;
    else if (index > count)
        index = 1;

    // A snap left running would carry the world on from where this one puts it.
    stop();
    const double x = settings_.snapPoints[index - 1].x;
    // For x 7000 with the second half at 6250 this is centreX - 7000. It is worked out before the
    // loops because the ground moves in them too, and it centres the point only if the ground's
    // weight is 1.
    const double delta = x < halfWidth ? centreX - x - ground().halfA.group->x
                                       : centreX - (x - halfWidth) - ground().halfB.group->x;
    if (speed == 0) {
        for (WorldLayer& layer : worldLayers) {
            halves(layer, true).x += delta * layer.weight;
            halves(layer, false).x += delta * layer.weight;
            updateLayerPositioning(layer);
        }
    } else {
        swiped.emit();
        // The way to another point is timed by the finger: speed 100 gives 500, and speed 20 the
        // upper limit of 1500. Falling back to the same point is timed by distance, 300 for 200
        // units.
        if (index != currentSnapIndex)
            moveAll(delta, engine::Duration(std::clamp(50000 / speed, 100.0, 1500.0)), Easing::outQuad);
        else
            moveAll(delta, engine::Duration(std::abs(delta) * 1.5), Easing::inOutQuad);
    }
    currentSnapIndex = index;
}

void World::moveAll(double delta, engine::Duration time, Easing easing) {
    for (WorldLayer& layer : worldLayers)
        for (const bool first : {true, false}) {
            // The target is counted from where the half stands now, so earlier animations must be
            // stopped before this is called.
            engine::Group& half = halves(layer, first);
            scope_.animate(half, {.x = half.x + delta * layer.weight, .time = time, .easing = easing});
        }
}

void World::scroll(double dx) {
    for (WorldLayer& layer : worldLayers) {
        updateLayerPositioning(layer);
        halves(layer, true).x += dx;
        halves(layer, false).x += dx;
    }
}

std::optional<int> World::snapPointNamed(std::string_view name) const {
    // The result counts from 1, as snapTo and currentSnapIndex do.
    for (std::size_t i = 0; i < settings_.snapPoints.size(); ++i)
        if (settings_.snapPoints[i].name == name)
            return static_cast<int>(i) + 1;
    return std::nullopt;
}

double World::screenXOf(double worldX) const {
    return worldX < halfWidth ? ground().halfA.group->x + worldX
                              : ground().halfB.group->x + worldX - halfWidth;
}

} // namespace quillo::metagame
