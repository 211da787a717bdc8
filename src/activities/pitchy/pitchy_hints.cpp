/*
 * Runs a level's two hints: a hand that drags a ghost from a singer to an island again and again,
 * and a spotlight that steps through a list of singers. startDemo() picks one: with a spotlight
 * list the light goes first and the hand follows after its last step, otherwise the hand starts
 * after a delay. handEnabled_ and spotlightActive_ gate the delayed steps, so clearing them ends a
 * chain. create() has to run before a hint is shown, and setHand() before startHand(), which
 * otherwise does nothing.
 */
#include "activities/pitchy/pitchy_hints.hpp"

#include "activities/demo/demo.hpp"
#include "activities/pitchy/pitchy.hpp"
#include "engine/display/screen.hpp"
#include "engine/display/shapes.hpp"
#include "lib/utils/asset_folders.hpp"
#include "lib/utils/math_utils.hpp"
#include "lib/utils/string_util.hpp"

#include <cmath>

namespace quillo::pitchy {

namespace {

using engine::Vec2;

constexpr engine::Duration handStroke = 2500ms;
constexpr engine::Duration handFade = 500ms;
// One pass takes 500 ms fading in, 2500 ms moving and 500 ms fading out, which makes 3500 ms. A
// shorter period would cut a pass off, so change the three together.
constexpr engine::Duration handRepeat = 3500ms;
constexpr engine::Duration spotlightStepTime = 800ms;
constexpr double spotlightWindow = 512;
constexpr double spotlightCover = 3072;
const std::string images = assets::imgDir + "pitchy/";

} // namespace

// Binds to the owner's unique_ptr rather than to the Demo, so a Demo assigned later is seen here.
// The unique_ptr must outlive this object.
PitchyHints::PitchyHints(const Pitchy& game, engine::Scope& levelScope, const std::unique_ptr<Demo>& demo,
                         std::function<void(bool)> setRunning)
    : game_(game), levelScope_(levelScope), demo_(demo), setRunning_(std::move(setRunning)) {}

void PitchyHints::create(engine::Group& handLayer, engine::Group& ghostLayer,
                         const std::vector<std::string>& ghostSkins) {
    handImage_ = handLayer.add<engine::Image>(assets::imgDir + "hand.png");
    handImage_->moveTo(engine::Screen::centre);
    handImage_->setScale(0.85);
    handImage_->anchor.y = 0.1;
    handImage_->isVisible = false;
    createGhosts(ghostLayer, ghostSkins);
    createSpotlight(handLayer);
}

// Ghosts are keyed by skin, so singers with the same skin share one.
void PitchyHints::createGhosts(engine::Group& layer, const std::vector<std::string>& skins) {
    for (const std::string& skin : skins) {
        auto& ghost = layer.add<engine::Image>(joined({images, "beans_ghost_", skin, ".png"}));
        ghost.anchor = {0.38, 0.66};
        ghost.isVisible = false;
        ghosts_[skin] = ghost;
    }
}

void PitchyHints::createSpotlight(engine::Group& layer) {
    auto& spotlight = layer.add<engine::Group>();
    spotlight.add<engine::Image>(assets::imgDir + "spotlight.png",
                                 engine::Size{spotlightWindow, spotlightWindow});
    // The four black covers meet the edges of the window without overlapping it. Half the window
    // is 256 and half a cover 1536, so the upper cover is centred at -1792 and spans -3328 to
    // -256.
    const double half = spotlightWindow / 2;
    const double reach = spotlightCover / 2;
    const struct {
        engine::Size size;
        Vec2 at;
    } covers[] = {{{spotlightCover, spotlightCover}, {0, -half - reach}},
                  {{spotlightCover, spotlightCover}, {0, half + reach}},
                  {{spotlightCover, spotlightWindow}, {-half - reach, 0}},
                  {{spotlightCover, spotlightWindow}, {half + reach, 0}}};
    for (const auto& cover : covers)
        spotlight.add<engine::Rect>(cover.size, engine::colors::black).moveTo(cover.at);
    // Enlarges window and covers alike: the 512 unit window becomes 768 wide.
    spotlight.setScale(1.5);
    spotlight.alpha = 0;
    spotlight.isVisible = false;
    spotlight_ = spotlight;
}

// Lets go of the handles only; the images stay in their layers. Afterwards handImages() returns an
// empty list.
void PitchyHints::release() {
    handImage_ = {};
    spotlight_ = {};
    ghosts_.clear();
}

// Sets the delay back to 0, so setHandDelay() must come after it. Timers are not touched here.
void PitchyHints::reset() {
    forget();
    handDelay_ = 0;
    handEnabled_ = false;
    spotlightActive_ = false;
}

void PitchyHints::forget() {
    handCharacter_ = {};
    handSocket_ = {};
}

void PitchyHints::setHand(Singer& character, Island& island) {
    handCharacter_ = character;
    handSocket_ = island;
}

// Does not hide the spotlight, which is left to hideSpotlight(). The hand's repeat timer is
// cancelled through cancelDemo().
void PitchyHints::stop() {
    spotlightTimer_.cancel();
    handDelayTimer_.cancel();
    cancelDemo();
}

void PitchyHints::continueSpotlightSoon() {
    spotlightTimer_ = levelScope_.after(spotlightStepTime, [this] { continueSpotlight(); });
}

void PitchyHints::startDemo() {
    const Layout* layout = game_.layout();
    // With a spotlight list the function returns before the hand's timer is set;
    // continueSpotlight() starts the hand instead.
    if (layout && layout->showSpotlight && !layout->spotlightIndices.empty()) {
        spotlightStep_ = 0;
        const int index = layout->spotlightIndices.front();
        // The indices count from 1, so 3 means characters()[2].
        if (index >= 1 && index <= static_cast<int>(game_.characters().size()))
            showSpotlight(*game_.characters()[index - 1]);
        return;
    }
    handDelayTimer_ = levelScope_.after(engine::Duration(handDelay_), [this] { startHand(); });
}

void PitchyHints::startHand() {
    // Keeps a direct call from being followed by a second start out of the delay timer.
    handDelayTimer_.cancel();
    if (!handCharacter_ || !handSocket_)
        return;
    // Must be set before showHand(), which returns at once without it.
    handEnabled_ = true;
    showHand(*handCharacter_, *handSocket_);
}

// Returns null for a skin without a ghost; showHand() then moves the hand alone.
engine::Image* PitchyHints::ghostOf(const Singer& character) const {
    const auto found = ghosts_.find(character.skin);
    return found == ghosts_.end() ? nullptr : found->second.get();
}

// Plays one pass and schedules the next with itself. The chain ends once the hand is disabled, the
// singer is paired or its view is gone.
void PitchyHints::showHand(Singer& character, Island& island) {
    handRepeatTimer_.cancel();
    if (!handEnabled_ || character.paired || !character.view)
        return;
    // Scheduled before the test below, so a pass skipped because a character is held, or already
    // on the island, is tried again 3500 ms later. Handles are captured because the singer or the
    // island may be gone by then.
    handRepeatTimer_ = levelScope_.after(
        handRepeat, [this, again = engine::Handle<Singer>(character), to = engine::Handle<Island>(island)] {
            if (again && to)
                showHand(*again, *to);
        });
    if (!game_.heldCharacters().empty() || island.character.get() == &character)
        return;
    const Vec2 from = character.view->position();
    // The perch, the same point at which Singer::drop() sets a singer down on an island.
    const Vec2 to{island.x, island.y + island.perchOffset};
    engine::Image& hand = *handImage_;
    // Ends what is left of an earlier pass or of hideHand(), which would otherwise work against
    // the new animations.
    hand.cancelTransitions();
    hand.moveTo(from);
    hand.rotation = -5;
    hand.alpha = 0;
    hand.isVisible = true;
    levelScope_.animate(hand, {.alpha = 1, .time = handFade});
    levelScope_.animate(hand, {.x = to.x,
                               .y = to.y,
                               .rotation = 5,
                               .time = handStroke,
                               .delay = handFade,
                               .easing = engine::Easing::inOutQuad});
    levelScope_.animate(hand, {.alpha = 0, .time = handFade, .delay = handFade + handStroke});
    if (engine::Image* ghost = ghostOf(character)) {
        ghost->cancelTransitions();
        ghost->moveTo(from);
        // Keeps the sign, so the ghost is mirrored like the singer, while the height stays
        // positive. A view xScale of -0.4 gives -0.74 across and 0.74 down.
        ghost->xScale = character.view->xScale * 1.85;
        ghost->yScale = std::abs(ghost->xScale);
        ghost->alpha = 0;
        ghost->isVisible = true;
        levelScope_.animate(*ghost, {.alpha = 0.5, .time = handFade, .delay = 200ms});
        levelScope_.animate(*ghost, {.x = to.x,
                                     .y = to.y,
                                     .time = handStroke,
                                     .delay = handFade,
                                     .easing = engine::Easing::inOutQuad});
        levelScope_.animate(*ghost, {.alpha = 0, .time = handFade, .delay = handFade + handStroke});
    }
}

std::vector<engine::Image*> PitchyHints::handImages() const {
    std::vector<engine::Image*> images;
    if (handImage_)
        images.push_back(handImage_.get());
    for (const auto& [skin, ghost] : ghosts_)
        if (ghost)
            images.push_back(ghost.get());
    return images;
}

// Fades the images but leaves handEnabled_ and the repeat timer alone, so the next pass brings the
// hand back. cancelDemo() is what ends it.
void PitchyHints::hideHand() {
    for (engine::Image* image : handImages()) {
        image->cancelTransitions();
        levelScope_.animate(*image, {.alpha = 0, .time = 200ms});
    }
}

void PitchyHints::cancelDemo() {
    handEnabled_ = false;
    for (engine::Image* image : handImages()) {
        image->cancelTransitions();
        image->alpha = 0;
        image->isVisible = false;
    }
    handRepeatTimer_.cancel();
}

// Shifts the light 30 units up and 30 towards the side given by the sign of xScale. A view at
// (500, 400) with a negative xScale gives (470, 370).
Vec2 PitchyHints::spotlightPoint(const Singer& character) const {
    const Vec2 at = character.view->position();
    const double side = character.view->xScale > 0 ? 1 : -1;
    return {at.x + 30 * side, at.y - 30};
}

// Needs the singer's view, the spotlight and the Demo to exist, as they are used without a test.
void PitchyHints::showSpotlight(Singer& character) {
    spotlightActive_ = true;
    character.inSpotlight = true;
    spotlight_->cancelTransitions();
    spotlight_->moveTo(spotlightPoint(character));
    spotlight_->isVisible = true;
    levelScope_.animate(*spotlight_, {.alpha = 0.6, .time = 500ms, .delay = 750ms});
    const Vec2 at = character.view->position();
    demo_->startTapping(3000ms, 2000ms, 5000ms, {at.x + 50, at.y + 150});
}

void PitchyHints::moveSpotlight(Singer& character) {
    // Input is switched off while the light travels and comes back when the move completes.
    setRunning_(false);
    character.inSpotlight = true;
    const Vec2 to = spotlightPoint(character);
    // The distance is taken as milliseconds, so the light moves at one unit per millisecond on
    // average: 600 units take 600 ms.
    const engine::Duration time{getDistanceBetween(spotlight_->position(), to)};
    // This may cut off the fade-in of showSpotlight(), which is why the move animates alpha to 0.6
    // again.
    spotlight_->cancelTransitions();
    levelScope_.animate(*spotlight_, {.x = to.x,
                                      .y = to.y,
                                      .alpha = 0.6,
                                      .time = time,
                                      .easing = engine::Easing::inOutSine,
                                      .onComplete = [this] { setRunning_(true); }});
    const Vec2 at = character.view->position();
    demo_->startTapping(3000ms, 2000ms, 5000ms, {at.x + 50, at.y + 150});
}

void PitchyHints::continueSpotlight() {
    // If this is called directly while a step is still pending, the light would otherwise move on
    // twice.
    spotlightTimer_.cancel();
    if (!spotlightActive_ || !game_.layout())
        return;
    const auto& indices = game_.layout()->spotlightIndices;
    // Adding 1 to the step, rather than taking 1 from the unsigned size, stays correct for an
    // empty list. With three indices the light moves twice, and the third call ends it and leads
    // over to the hand.
    if (spotlightStep_ + 1 >= indices.size()) {
        hideSpotlight(false);
        levelScope_.after(engine::Duration(handDelay_), [this] { startHand(); });
        return;
    }
    ++spotlightStep_;
    const int index = indices[spotlightStep_];
    if (index >= 1 && index <= static_cast<int>(game_.characters().size()))
        moveSpotlight(*game_.characters()[index - 1]);
}

void PitchyHints::hideSpotlight(bool atOnce) {
    // Cleared first, so that a step still waiting in continueSpotlight() does nothing.
    spotlightActive_ = false;
    if (spotlight_) {
        spotlight_->cancelTransitions();
        if (atOnce) {
            spotlight_->alpha = 0;
            spotlight_->isVisible = false;
        } else {
            levelScope_.animate(*spotlight_, {.alpha = 0, .time = 500ms});
        }
    }
    if (demo_)
        demo_->stop();
}

} // namespace quillo::pitchy
