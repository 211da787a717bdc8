/*
 * Plays one fishing round for a tap. The outcome is drawn first and its skin put on the skeleton,
 * then the tap animation starts with the good or bad ending queued behind it. A timer measured
 * from the queued entry returns him to idle, while the sounds follow events inside the animations.
 */
#include "metagame/interaction/norman_interaction.hpp"

#include "application/app.hpp"

namespace quillo::metagame {

namespace {

/// His record as a plain prop: no sounds of a prop's and no skin.
InteractionRecord asProp(const InteractionRecord& record) {
    // The base class works from this copy and so gets no tap sound; the constructor takes
    // `fishingSounds` from the full record instead.
    InteractionRecord prop = record;
    prop.sounds = {};
    prop.skin.clear();
    return prop;
}

const std::string tapAnimation = "tap";

} // namespace

NormanInteraction::NormanInteraction(const InteractionContext& context, engine::Group& parent,
                                     const InteractionRecord& record,
                                     const std::vector<HitRegion>& hitRegions)
    : SimpleSpineInteraction(context, parent, asProp(record), hitRegions),
      fishingSounds(record.sounds),
      objects(record.objects) {}

void NormanInteraction::startTappedState() {
    state = State::tapped;
    engine::Random& random = context.app.engine.random;
    // A draw of 0.79 gives a good catch, one of 0.8 a bad one.
    const bool positive = random.fraction() < positiveChance;
    const auto& catches = positive ? objects.positive : objects.negative;
    const std::string& outcome = positive ? anims.positive : anims.negative;

    SimpleSpineInteractionView& made = spineInteractionView();
    if (!catches.empty()) {
        lastCatch = random.pick(catches);
        if (made.spineView)
            made.spineView->skeleton.setSkin(lastCatch);
    }
    // The cast has to be on the track before the outcome is queued, because the queued entry's
    // delay is reckoned from the entry ahead of it.
    made.playAnim(tapAnimation, false);

    // He fishes until the catch has played once, after the cast.
    engine::Duration fishingTime{};
    // The delay is when the ending starts and the end time how long it runs: 2 s and 1.5 s make
    // 3.5 s. Without a rig or a queued entry the time stays zero, so the timer still frees him
    // from the tapped state.
    if (made.spineView)
        if (const auto queued = made.spineView->animationState.addAnimationByName(
                SimpleSpineInteractionView::track, outcome, false))
            fishingTime = queued->delay + queued->endTime;
    scope_.after(fishingTime, [this] { endFishing(); });
    context.analytics.tap("norman");
}

void NormanInteraction::endFishing() {
    state = State::idle;
    playIdle();
}

void NormanInteraction::onAnimationEvent(int, const std::string& event) {
    engine::Random& random = context.app.engine.random;
    std::string sound;
    if (event == "positive" && !fishingSounds.positive.empty())
        sound = random.pick(fishingSounds.positive);
    else if (event == "negative" && !fishingSounds.negative.empty())
        sound = random.pick(fishingSounds.negative);
    else if (event == "cast")
        sound = fishingSounds.cast;
    else if (event == "reel")
        sound = fishingSounds.reel;
    else if (event == "splash")
        sound = fishingSounds.splash;
    // An unknown event, or an empty list for a known one, leaves the name empty and plays nothing.
    if (!sound.empty())
        context.app.audioManager.playSound(sound, 1);
}

} // namespace quillo::metagame
