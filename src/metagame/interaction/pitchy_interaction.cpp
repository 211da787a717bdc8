/*
 * Makes two views from one record and drives them as a pair: `playAll` starts the same animation
 * on both, and a single `state` covers them. A tap runs from `onTouch` to `startTappedState`, and
 * further taps are ignored until `onAnimationComplete` restores idle.
 */
#include "metagame/interaction/pitchy_interaction.hpp"

#include "application/app.hpp"

namespace quillo::metagame {

PitchyInteraction::PitchyInteraction(const InteractionContext& context, engine::Group& parent,
                                     const InteractionRecord& record,
                                     const std::vector<HitRegion>& hitRegions)
    : Interaction(context),
      anims(record.anims),
      sounds(record.sounds),
      loopIdle(record.loopIdle),
      scope_(context.app.engine.scheduler) {
    // The group is what the hub places; the singers stand to either side of its origin.
    auto& group = parent.add<engine::Group>();
    view = group;
    for (const bool second : {false, true}) {
        SpineRig rig = SpineRig::of(record);
        rig.skin = second ? secondSkin : firstSkin;
        auto& singer = group.add<SimpleSpineInteractionView>(context.app, "simpleSpineInteractionView", rig);
        singer.x = second ? singerOffset : -singerOffset;
        if (second)
            singer.xScale = -singer.xScale; // Faces the first, hit regions and all.
        if (singer.spineView)
            createHitRegions(singer, hitRegions);
        scope_.on(singer.animationComplete, [this](int track, int) { onAnimationComplete(track); });
        spineViews.emplace_back(singer);
    }
    // Started after the loop, once both views are in the list, so that they begin in step.
    playAll(anims.idle, loopIdle);
}

void PitchyInteraction::playAll(const std::string& animation, bool loop) {
    if (animation.empty())
        return;
    for (const auto& singer : spineViews)
        if (singer)
            singer->playAnim(animation, loop);
}

void PitchyInteraction::onTouch(const engine::Touch& touch) {
    if (!isTap(touch) || state != State::idle)
        return;
    startTappedState();
    openActivity();
}

void PitchyInteraction::enableAnimation(bool flag) {
    for (const auto& singer : spineViews)
        if (singer)
            singer->enableAnimation(flag);
}

void PitchyInteraction::startTappedState() {
    // Without a tap animation there would be no completion to end the tapped state, so it is not
    // entered. `onTouch` opens the activity all the same.
    if (anims.tap.empty())
        return;
    state = State::tapped;
    playAll(anims.tap, false);
    if (!sounds.tap.empty())
        context.app.audioManager.playSound(sounds.tap, 1);
}

void PitchyInteraction::onAnimationComplete(int track) {
    // Both singers finish together; the first to tell it brings both back to idle.
    if (track != SimpleSpineInteractionView::track || state != State::tapped)
        return;
    // The state changes before idle plays, so the second singer's completion, and later ones from
    // a looping idle, fail the test above and do not restart the animation.
    state = State::idle;
    playAll(anims.idle, loopIdle);
}

} // namespace quillo::metagame
