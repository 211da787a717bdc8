/*
 * Turns an interaction record into a skeleton on the display and runs it as a machine of two
 * states. The constructor fills a rig, builds the view from it, then starts the background and
 * idle animations. A tap in idle plays the tap animation once and opens the activity; the
 * completion that the skeleton reports, passed on through the view's signal, brings idle back. A
 * record without a tap animation never leaves idle.
 */
#include "metagame/interaction/simple_spine_interaction.hpp"

#include "application/app.hpp"

namespace quillo::metagame {

SpineRig SpineRig::of(const InteractionRecord& record) {
    return {.spine = record.spine,
            .atlas = record.atlas,
            .imageSheetDir = record.imageSheetDir,
            .scale = record.scale.value_or(1)};
}

// Has to run before the rig reaches the view, whose constructor hands the mixes over as it makes
// the skeleton; called later, it changes nothing on the screen.
void SpineRig::blendIdleAndTap(const InteractionAnims& anims) {
    constexpr engine::Duration time = SimpleSpineInteraction::blendTime;
    if (!anims.idle.empty() && !anims.tap.empty())
        mixes = {{anims.idle, anims.tap, time}, {anims.tap, anims.idle, time}};
}

SimpleSpineInteractionView::SimpleSpineInteractionView(engine::Stage& stage, App& app, std::string logChannel,
                                                       const SpineRig& rig)
    : Group(stage), app_(app), logChannel_(std::move(logChannel)) {
    spineView = app.spineManager.createSimpleSpineView(*this, rig.spine, rig.atlas, rig.imageSheetDir,
                                                       rig.scale, rig.mixes);
    // spineView stays empty here and the signals are never connected, which is why the methods
    // below test it before use.
    if (!spineView) {
        app.logger.print(logChannel_, "Couldn't create simple spine interaction view:", rig.spine);
        return;
    }
    if (!rig.skin.empty())
        spineView->skeleton.setSkin(rig.skin);
    engine::AnimationState& state = spineView->animationState;
    scope().on(state.onComplete, [this](int track, int loops) { animationComplete.emit(track, loops); });
    scope().on(state.onEvent,
               [this](int track, const std::string& name) { animationEvent.emit(track, name); });
}

void SimpleSpineInteractionView::playAnim(const std::string& name, bool loop) {
    if (spineView && !spineView->animationState.setAnimationByName(track, name, loop))
        app_.logger.print(logChannel_, "Couldn't play animation", name, "because it's not real.");
}

void SimpleSpineInteractionView::playBackground(const std::string& name) {
    if (spineView && !spineView->animationState.setAnimationByName(backgroundTrack, name, true))
        app_.logger.print(logChannel_, "Couldn't play animation", name, "because it's not real.");
}

void SimpleSpineInteractionView::enableAnimation(bool flag) {
    if (spineView)
        spineView->enableAnimation(flag);
}

SimpleSpineInteraction::SimpleSpineInteraction(const InteractionContext& context, engine::Group& parent,
                                               const InteractionRecord& record,
                                               const std::vector<HitRegion>& hitRegions)
    : Interaction(context),
      anims(record.anims),
      sounds(record.sounds),
      loopIdle(record.loopIdle),
      scope_(context.app.engine.scheduler) {
    SpineRig rig = SpineRig::of(record);
    rig.skin = record.skin;
    if (record.blending)
        rig.blendIdleAndTap(anims);
    auto& made = parent.add<SimpleSpineInteractionView>(context.app, "simpleSpineInteractionView", rig);
    view = made;
    if (made.spineView)
        createHitRegions(made, hitRegions);

    scope_.on(made.animationComplete, [this](int track, int loops) { onAnimationComplete(track, loops); });
    scope_.on(made.animationEvent,
              [this](int track, const std::string& name) { onAnimationEvent(track, name); });
    if (!anims.background.empty())
        made.playBackground(anims.background);
    playIdle();
}

SimpleSpineInteractionView& SimpleSpineInteraction::spineInteractionView() const {
    // The cast is unchecked: it holds because the constructor put a SimpleSpineInteractionView in
    // view, and view must not be empty when this is called.
    return static_cast<SimpleSpineInteractionView&>(*view);
}

void SimpleSpineInteraction::playIdle() {
    if (!anims.idle.empty() && view)
        spineInteractionView().playAnim(anims.idle, loopIdle);
}

void SimpleSpineInteraction::onTouch(const engine::Touch& touch) {
    // Ignoring touches while tapped keeps a second tap from restarting the animation or opening
    // the activity twice.
    if (!isTap(touch) || state != State::idle)
        return;
    startTappedState();
    openActivity();
}

void SimpleSpineInteraction::enableAnimation(bool flag) {
    if (view)
        spineInteractionView().enableAnimation(flag);
}

void SimpleSpineInteraction::startTappedState() {
    // Without a tap animation there would be no completion to come back from, so state stays idle
    // and the next tap is taken at once.
    if (!anims.tap.empty()) {
        state = State::tapped;
        spineInteractionView().playAnim(anims.tap, false);
    }
    if (!sounds.tap.empty())
        context.app.audioManager.playSound(sounds.tap, 1);
}

void SimpleSpineInteraction::onAnimationComplete(int track, int) {
    // The background loop completes too, and so does a looping idle; only a completion on track 1
    // while tapped may reset the state.
    if (track != SimpleSpineInteractionView::track || state != State::tapped)
        return;
    state = State::idle;
    playIdle();
}

} // namespace quillo::metagame
