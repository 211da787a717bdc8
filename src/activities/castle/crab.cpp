/*
 * Runs one crab's appearances: Crab keeps the state and timers, while CrabView moves the group and
 * plays the skeleton. A show raises the crab and sets a timer; that timer or a tap starts the
 * descent, whose end comes back through onLowered and reports a miss to the castle if no tap came.
 * Sounds are set off by events inside the animations, not by these calls.
 */
#include "activities/castle/crab.hpp"

#include "activities/castle/castle.hpp"
#include "engine/display/stage.hpp"
#include "lib/audio/audio_manager.hpp"
#include "lib/skeleton/spine_manager.hpp"
#include "lib/utils/asset_folders.hpp"

namespace quillo::castle {

namespace {

const std::string rig = "crabLarge";
constexpr double rigScale = 0.75;
const std::string correctSounds[] = {assets::soundDir + "castle/correct1.wav",
                                     assets::soundDir + "castle/correct2.wav",
                                     assets::soundDir + "castle/correct3.wav"};
const std::string uhohSound = assets::soundDir + "castle/uhoh.wav";
const std::string waterballoonSound = assets::soundDir + "castle/waterballoon.wav";
constexpr double throwReach = 50;

engine::Vec2 above(engine::Vec2 point, double height) {
    return {point.x, point.y - height};
}

} // namespace

CrabView::CrabView(engine::Stage& stage, SpineManager& spines) : Group(stage), moves_(stage.scheduler()) {
    isVisible = false;
    spineView = spines.createSpineView(*this, rig, rigScale);
    enableAnimation(false);
}

void CrabView::play(const std::string& animation, bool loop) {
    if (spineView)
        spineView->animationState.setAnimationByName(track, animation, loop);
}

void CrabView::enableAnimation(bool enabled) {
    if (spineView)
        spineView->enableAnimation(enabled);
}

// Both ends are shifted up: with from.y 500 and to.y 300 the group travels from 410 to 220. Old
// moves are cancelled before the jump to the start, or one of them could pull the group off its
// new path.
void CrabView::show(engine::Vec2 from, engine::Vec2 to, double turn, engine::Duration time,
                    const std::string& animation) {
    isVisible = false;
    enableAnimation(true);
    moves_.cancelAll();
    cancelTransitions();
    moveTo(above(from, startOffset));
    rotation = turn;
    // A frame hidden, so that the last pose of its previous appearance never shows.
    moves_.after(1ms, [this] { isVisible = true; });
    const engine::Vec2 end = above(to, endOffset);
    moves_.animate(*this,
                   {.x = end.x, .y = end.y, .time = time, .delay = 1ms, .easing = engine::Easing::inOutQuad});
    play(animation);
}

void CrabView::sink(const std::string& animation) {
    play(animation);
}

void CrabView::tap(const std::string& animation) {
    play(animation);
}

// The target takes no offset, so a crab that began its rise at y 410 for a from.y of 500 goes down
// to 500 itself.
void CrabView::lower(engine::Vec2 to, engine::Duration time, engine::Callback onLowered) {
    cancelTransitions();
    moves_.animate(*this, {.x = to.x,
                           .y = to.y,
                           .time = time,
                           .delay = Crab::lowerWait,
                           .easing = engine::Easing::inOutQuad,
                           .onComplete = [this, onLowered = std::move(onLowered)] {
                               isVisible = false;
                               enableAnimation(false);
                               onLowered();
                           }});
}

void CrabView::celebrate(engine::Vec2 from, engine::Vec2 to, engine::Duration time, engine::Duration delay) {
    isVisible = false;
    enableAnimation(true);
    moves_.cancelAll();
    cancelTransitions();
    // Placing waits for the delay and the reveal comes 1ms later, so a delay of 400ms shows the
    // crab at 401ms.
    moves_.after(delay, [this, from, to, time] {
        moveTo(above(from, startOffset));
        rotation = 0;
        const engine::Vec2 end = above(to, endOffset);
        moves_.animate(*this, {.x = end.x, .y = end.y, .time = time});
        play("celebration", true);
        moves_.after(1ms, [this] { isVisible = true; });
    });
}

void CrabView::hide() {
    moves_.cancelAll();
    cancelTransitions();
    isVisible = false;
    enableAnimation(false);
}

void CrabView::destroy() {
    hide();
    if (spineView)
        spineView->destroy();
    remove();
}

Crab::Crab(SpineManager& spines, AudioManager& audio, engine::Random& random, Castle& castle,
           engine::Group& parent)
    : audio_(audio),
      random_(random),
      castle_(castle),
      scheduler_(parent.stage().scheduler()),
      scope_(scheduler_) {
    // Without a skeleton there is no event to listen to, and the crab stays silent.
    view = parent.add<CrabView>(spines);
    if (view->spineView)
        scope_.on(view->spineView->animationState.onEvent,
                  [this](int track, const std::string& event) { onAnimationEvent(track, event); });
}

// The timer counts from the start of the rise: with 500ms to rise and 2000ms to show, sinking
// begins at 2500ms. The descent then adds its 300ms wait and another 500ms, so a miss is reported
// at about 3300ms.
void Crab::show(bool target, engine::Vec2 from, engine::Vec2 to, std::optional<double> rotation, int column,
                engine::Duration riseTime, engine::Duration showTime) {
    responseTimer = scheduler_.now().count();
    if (view)
        view->show(from, to, rotation.value_or(0), riseTime, target ? "riseBucket" : "riseBalloon");
    xSink = from.x;
    ySink = from.y;
    tappable = true;
    tapped = false;
    transitionTime = riseTime;
    isTarget = target;
    col = column;
    cancelSinkTimer();
    sinkTimer = scope_.after(riseTime + showTime, [this] { sink(); });
}

// The crab stays tappable on its way down, so a late tap still counts and prevents the miss.
void Crab::sink() {
    sinkTimer = {};
    if (view)
        view->sink(isTarget ? "sinkBucket" : "sinkBalloon");
    lower();
}

// A target turns left only for a next block with a smaller x. For a balloon crab at x 300, a last
// block at 240 gives the left throw and one at 360 the right; from 250 to 350, or with no block,
// it is the plain one.
void Crab::tap(std::optional<double> nextBlockX, std::optional<double> lastBlockX) {
    if (!tappable)
        return;
    tappable = false;
    tapped = true;
    cancelSinkTimer();
    const double x = position().x;
    std::string animation;
    if (isTarget)
        animation = nextBlockX && *nextBlockX < x ? "tapBucketL" : "tapBucketR";
    else if (lastBlockX && *lastBlockX < x - throwReach)
        animation = "tapBalloonL";
    else if (lastBlockX && *lastBlockX > x + throwReach)
        animation = "tapBalloonR";
    else
        animation = "tapBalloon";
    if (view)
        view->tap(animation);
    // Replaces a descent that is already under way, with the full wait and travel time again.
    lower();
}

void Crab::lower() {
    if (view)
        view->lower({xSink, ySink}, transitionTime, [this] { onLowered(); });
}

void Crab::onLowered() {
    // Cleared before the castle is told; the view is hidden by now, so the crab already counts as
    // free when the miss arrives.
    tappable = false;
    if (tapped)
        return;
    if (isTarget)
        castle_.targetMissed(*this);
    else
        castle_.distractorMissed(*this);
}

void Crab::celebrate(engine::Vec2 from, engine::Vec2 to, engine::Duration time, engine::Duration delay) {
    cancelSinkTimer();
    tappable = false;
    if (view)
        view->celebrate(from, to, time, delay);
}

void Crab::hide() {
    cancelSinkTimer();
    tappable = false;
    if (view)
        view->hide();
}

// The handle is emptied last, so the destructor's call after an earlier destroy finds no view to
// act on.
void Crab::destroy() {
    scope_.cancelAll();
    if (view)
        view->destroy();
    view = {};
}

engine::Vec2 Crab::position() const {
    return view ? view->position() : engine::Vec2{};
}

void Crab::onAnimationEvent(int, const std::string& event) {
    if (event == "correct")
        audio_.playSound(random_.pick(correctSounds));
    else if (event == "uhoh")
        audio_.playSound(uhohSound);
    else if (event == "waterballoon")
        audio_.playSound(waterballoonSound);
}

} // namespace quillo::castle
