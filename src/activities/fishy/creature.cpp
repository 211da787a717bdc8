/*
 * Shows one creature, tests whether it has been painted, and makes it swim once awake. Creature
 * holds the state and CreatureView draws it, as an outline while asleep and as a tinted rig
 * afterwards. The owner calls the check repeatedly; each call compares a few screen colours with
 * the stroke colour and remembers where it stopped. After a check reports done, the owner colours
 * the view and calls Creature::wakeUp, which starts an endless chain: each arrival at a waypoint
 * sends the creature to the other one, until the view is destroyed.
 */
#include "activities/fishy/creature.hpp"

#include "activities/fishy/sample_points.hpp"
#include "application/app.hpp"
#include "engine/display/shapes.hpp"
#include "lib/utils/asset_folders.hpp"
#include "lib/utils/particle_designer.hpp"

#include <algorithm>
#include <cmath>

namespace quillo::fishy {

namespace {

constexpr double outlineDisplayScale = 2;
constexpr engine::Duration turnTime = 150ms;
constexpr engine::Duration bumpTime = 100ms;
constexpr double bubbleScale = 3;
constexpr double sampleTolerance = 0.05;
constexpr int waypointJitter = 50;
constexpr int speedJitter = 5;
constexpr double turnThreshold = 5;

// An unknown type gets a default pose, static so that the returned reference stays valid.
const Pose& poseFor(const CreatureOptions& options) {
    static const Pose none;
    const Pose* pose = poseOf(options.type, options.poseIndex);
    return pose ? *pose : none;
}

// One channel that is off by the tolerance is enough: 0.50 read as 0.54 still matches, as 0.56 it
// does not.
bool differs(engine::Color read, engine::Color wanted) {
    return std::abs(read.r - wanted.r) >= sampleTolerance || std::abs(read.g - wanted.g) >= sampleTolerance ||
           std::abs(read.b - wanted.b) >= sampleTolerance;
}

} // namespace

CreatureView::CreatureView(engine::Stage& stage, App& app, const Pose& pose, double scale, bool faceRight)
    : Group(stage),
      bubbleEmitter(newEmitter(*this, app.logger, "fishPop.json")),
      facingGroup(add<engine::Group>()),
      spineView(app.spineManager.createSpineView(facingGroup, pose.spineDir, pose.spineScale)),
      outline(facingGroup.add<engine::Image>(assets::imgDir + pose.outline)),
      originalScale(scale),
      originalOutlineWidth(outline.size.width * outlineDisplayScale * scale),
      originalOutlineHeight(outline.size.height * outlineDisplayScale * scale),
      swimAnim(pose.swimAnim),
      wakeUpAnim(pose.wakeUpAnim),
      celebrationAnim(pose.celebrationAnim),
      scope_(stage.scheduler()) {
    setScale(scale);
    if (bubbleEmitter)
        bubbleEmitter->setScale(bubbleScale);
    // The drawings face left, so facing right is a mirror image. It is set on the inner group,
    // which leaves the view's own scale free for `bump`.
    facingGroup.xScale = faceRight ? -1 : 1;
    outline.setScale(outlineDisplayScale * pose.outlineScale);
    if (spineView) {
        if (pose.spineOffset)
            spineView->moveTo(*pose.spineOffset);
        if (!pose.skin.empty())
            spineView->skeleton.setSkin(pose.skin);
    }
    setUncolored();
}

void CreatureView::setUncolored() {
    outline.isVisible = true;
    if (spineView) {
        spineView->isVisible = false;
        spineView->enableAnimation(false);
    }
}

void CreatureView::setColored(engine::Color color) {
    outline.isVisible = false;
    if (!spineView)
        return;
    spineView->isVisible = true;
    spineView->enableAnimation(true);
    spineView->setFillColor(color.r, color.g, color.b);
}

bool CreatureView::hasAnimation(const std::string& name) const {
    return spineView && spineView->skeleton.data().findAnimation(name);
}

void CreatureView::wakeUp() {
    if (spineView) {
        engine::AnimationState& state = spineView->animationState;
        // The wake-up plays once and the looping swim is queued behind it. A rig without a wake-up
        // swims at once.
        if (hasAnimation(wakeUpAnim)) {
            state.setAnimationByName(track, wakeUpAnim);
            state.addAnimationByName(track, swimAnim, true);
        } else {
            state.setAnimationByName(track, swimAnim, true);
        }
    }
    if (bubbleEmitter)
        bubbleEmitter->start();
}

void CreatureView::moveTo(engine::Vec2 to, double speed, engine::Easing easing, bool noTurning,
                          engine::Callback onArrival) {
    const engine::Vec2 from = position();
    const double dx = to.x - from.x;
    const double distance = std::hypot(dx, to.y - from.y);
    // Small sideways moves, such as the jitter of a vertical swimmer, do not turn the creature
    // round.
    if (!noTurning && std::abs(dx) > turnThreshold)
        setFacing(dx < 0);
    // Milliseconds: 400 units at a speed of 50 take 8000. A speed of zero or less gives no
    // swimming time instead of a division by zero.
    const engine::Duration time{speed > 0 ? distance / speed * 1000 : 0};
    scope_.animate(
        *this, {.x = to.x, .y = to.y, .time = time, .easing = easing, .onComplete = std::move(onArrival)});
}

void CreatureView::setFacing(bool left) {
    const double xScale = left ? 1 : -1;
    // Halfway through a turn the scale equals neither side, so a new turn may begin from there.
    if (facingGroup.xScale == xScale)
        return;
    scope_.animate(facingGroup, {.xScale = xScale, .time = turnTime, .easing = engine::Easing::inOutQuad});
}

bool CreatureView::containsPoint(engine::Vec2 contentPoint) const {
    return spineView && spineView->isVisible && spineView->containsPoint(contentPoint);
}

// The target is worked out from the original measures, so repeated bumps do not add up. The size
// returned is the full grown one, at once, while the animation has yet to run.
engine::Size CreatureView::bump(double extra) {
    const double width = originalOutlineWidth + extra;
    const double height = originalOutlineHeight + extra;
    // The smaller ratio keeps the proportions: an outline of 200 by 100 with 50 extra swells by
    // 1.25, not 1.5, yet 250 by 150 is returned.
    const double swollen =
        originalScale * std::min(width / originalOutlineWidth, height / originalOutlineHeight);
    scope_.animate(*this, {.xScale = swollen, .yScale = swollen, .time = bumpTime});
    // Delayed by the length of the swelling, so the two animations of the same scale follow each
    // other.
    scope_.animate(*this,
                   {.xScale = originalScale, .yScale = originalScale, .time = bumpTime, .delay = bumpTime});
    return {width, height};
}

void CreatureView::celebrate() {
    // Loops on the same track and so replaces the swimming animation. The test also covers a view
    // without a rig.
    if (hasAnimation(celebrationAnim))
        spineView->animationState.setAnimationByName(track, celebrationAnim, true);
}

void CreatureView::destroy() {
    if (bubbleEmitter)
        bubbleEmitter->remove();
    // Drops the pending arrival callback, which points into the Creature, before the view goes.
    scope_.cancelAll();
    cancelTransitions();
    if (spineView)
        spineView->destroy();
    remove();
}

Creature::Creature(App& app, engine::Group& layer, const CreatureOptions& options)
    : type(options.type),
      poseIndex(options.poseIndex),
      freeSamples(options.freeSamples),
      samplePoints(fishy::samplePoints(poseFor(options).samplePoints)),
      noTurning(poseFor(options).noTurning),
      moveSpeed(options.moveSpeed),
      faceRight(options.faceRight),
      app_(app),
      scope_(app.engine.scheduler) {
    // An unknown type swims sideways and has no wake-up sound name.
    const auto found = characterSettings().find(options.type);
    if (found != characterSettings().end()) {
        vertical = found->second.vertical;
        wakeUpSound = found->second.wakeUpSound;
    }
    const Pose& pose = poseFor(options);
    view = layer.add<CreatureView>(app, pose, options.scale, options.faceRight);
    view->moveTo(options.at);

    // The waypoints lie half the distance to either side, with the one the creature faces first:
    // at x 500 with a distance of 400, facing left, it heads for 300 and then 700.
    const double half = options.moveDistance / 2;
    const engine::Vec2 at = options.at;
    if (vertical)
        waypoints = {engine::Vec2{at.x, at.y - half}, engine::Vec2{at.x, at.y + half}};
    else if (faceRight)
        waypoints = {engine::Vec2{at.x + half, at.y}, engine::Vec2{at.x - half, at.y}};
    else
        waypoints = {engine::Vec2{at.x - half, at.y}, engine::Vec2{at.x + half, at.y}};
}

void Creature::wakeUp() {
    app_.audioManager.playSound(assets::soundDir + wakeUpSound);
    if (view)
        view->wakeUp();
    // The first leg sets off fast and slows down; later ones ease at both ends.
    nextWaypoint(engine::Easing::outQuad);
}

void Creature::nextWaypoint(std::optional<engine::Easing> easing) {
    if (!view)
        return;
    engine::Random& random = app_.engine.random;
    const engine::Vec2 waypoint = waypoints[waypointIndex - 1];
    // The index counts from 1 and alternates: 1 % 2 + 1 is 2, and 2 % 2 + 1 is 1.
    waypointIndex = waypointIndex % 2 + 1;
    const engine::Vec2 target{waypoint.x + random.between(-waypointJitter, waypointJitter),
                              waypoint.y + random.between(-waypointJitter, waypointJitter)};
    const double speed = moveSpeed + random.between(-speedJitter, speedJitter);
    view->moveTo(target, speed, easing.value_or(engine::Easing::inOutSine), noTurning,
                 [this] { reachWaypoint(); });
}

// Sample points are fractions of the outline, measured from its top left, while the view's origin
// is its centre. In a width of 200, 0.25 lies at -50, or at 50 when mirrored. This goes by the
// facing at the start, which holds while the creature sleeps. The view must exist.
engine::Vec2 Creature::samplePosition(engine::Vec2 point) const {
    const double facing = faceRight ? -1 : 1;
    const double width = view->outline.size.width * view->outline.xScale * facing;
    const double height = view->outline.size.height * view->outline.yScale;
    const engine::Vec2 local{point.x * width - width / 2, point.y * height - height / 2};
    const engine::Vec2 content = view->localToContent(local);
    constexpr engine::Size area = engine::Screen::content;
    // Points beyond the content area are read at its nearest edge.
    return {std::clamp(content.x, 0.0, area.width - 1), std::clamp(content.y, 0.0, area.height - 1)};
}

// Goes on from `sweep.index`, counted from 1, and reads one point more than the budget. With 25
// points and a budget of 10, three calls read 1 to 11, 12 to 22 and 23 to 25, and the last is
// done.
Creature::Check Creature::sweep(int budget, Sweep& sweep, const std::function<bool(int)>& uncolored) const {
    const int count = static_cast<int>(samplePoints.size());
    if (!view)
        return {.used = 1, .moveOn = true};
    const int first = sweep.index;
    const int reads = std::min(budget, count - first);
    for (int index = first; index <= first + reads; ++index) {
        if (uncolored(index))
            ++sweep.uncolored;
        // One unpainted point beyond the free ones fails the creature: the sweep starts over from
        // point 1 and the caller moves on to the next creature.
        if (sweep.uncolored > freeSamples) {
            sweep = {};
            return {false, index, true};
        }
        ++sweep.index;
    }
    if (sweep.index > count)
        return {true, reads, false};
    return {false, reads, false};
}

Creature::Check Creature::checkUnpainted(int budget, std::vector<engine::Vec2>& points) const {
    // A copy, so that planning leaves the real sweep where it stands.
    Sweep unchanged{sampleIndex, uncoloredSamples};
    return sweep(budget, unchanged, [&](int index) {
        points.push_back(samplePosition(samplePoints[index - 1]));
        return true;
    });
}

Creature::Check Creature::checkColoring(int budget, std::span<const engine::Color> read) {
    const int first = sampleIndex;
    std::vector<engine::Color> colors(read.begin(), read.end());
    Sweep now{sampleIndex, uncoloredSamples};
    const Check check = sweep(budget, now, [&](int index) {
        const engine::Vec2 at = samplePosition(samplePoints[index - 1]);
        // `read` begins at the point where this sweep began, so positions in it count from there.
        const auto seen = static_cast<std::size_t>(index - first);
        if (seen >= colors.size()) { // The rest of what this check may read, at once.
            std::vector<engine::Vec2> rest;
            const int count = static_cast<int>(samplePoints.size());
            // The bound must match the one in `sweep`, or `colors` could run out before the sweep
            // does.
            for (int more = index; more <= first + std::min(budget, count - first); ++more)
                rest.push_back(samplePosition(samplePoints[more - 1]));
            const std::vector<engine::Color> found = app_.engine.stage.colorsAt(rest);
            colors.insert(colors.end(), found.begin(), found.end());
        }
        // The dot fades and removes itself; `isUncolored` knows its red, so that a later read of
        // it does not count as unpainted.
        if (markSamples && view->parent()) {
            auto& dot = view->parent()->add<engine::Circle>(10, engine::Color{1, 0, 0});
            dot.moveTo(view->parent()->contentToLocal(at));
            dot.scope().animate(dot, {.alpha = 0, .time = 350ms, .onComplete = [&dot] { dot.remove(); }});
        }
        return isUncolored(colors[seen]);
    });
    sampleIndex = now.index;
    uncoloredSamples = now.uncolored;
    return check;
}

void Creature::colorSample(engine::Color color) {
    if (isUncolored(color))
        ++uncoloredSamples;
}

// Pure black counts as painted, since a point may fall on a line of the outline. Otherwise only
// the current stroke colour will do: paint in another colour is as good as none.
bool Creature::isUncolored(engine::Color color) const {
    const bool ink = color.r == 0 && color.g == 0 && color.b == 0;
    const bool marker = markSamples && color.r == 1 && color.g == 0 && color.b == 0;
    return !ink && !marker && differs(color, strokeColor);
}

void Creature::destroy() {
    scope_.cancelAll();
    if (view)
        view->destroy();
    // With the handle empty, a second call does nothing and a sweep moves on at once.
    view = {};
}

} // namespace quillo::fishy
