/*
 * Runs a character that wants one gift and reacts to what it and its partner hold. Gifts given,
 * gifts taken back and finished tap animations lead to updateState, which picks the reaction from
 * the two heldObject pointers, so these must be changed before it is called. After a gift changes
 * hands, the character updates itself and then its partner, since each reads what the other holds.
 * The view adds the thought bubble, which folds and unfolds.
 */
#include "metagame/interaction/emotional_spine_interaction.hpp"

#include "application/app.hpp"
#include "engine/display/image.hpp"
#include "lib/utils/asset_folders.hpp"
#include "metagame/interaction/gift_objects.hpp"

namespace quillo::metagame {

EmotionalSpineInteractionView::EmotionalSpineInteractionView(engine::Stage& stage, App& app,
                                                             const SpineRig& rig)
    : SimpleSpineInteractionView(stage, app, "emotionalSpineInteractionView", rig) {}

void EmotionalSpineInteractionView::addThoughtBubble(const std::string& objectId, double bubbleScale) {
    auto& bubble = add<engine::Group>();
    bubble.y = -bubbleHeight;
    bubble.isVisible = false;
    // The scale that hiding ends at, so the first showing grows like later ones.
    bubble.setScale(bubbleFolded);
    bubble.add<engine::Image>(assets::imgDir + "metagame/hotspot.png").setScale(1.2);
    auto& gift = bubble.add<engine::Image>(assets::imgDir + "metagame/" + objectId + ".png");
    gift.y = -50;
    gift.setScale(bubbleScale);
    thoughtBubble = bubble;
}

void EmotionalSpineInteractionView::showThoughtBubble() {
    if (!thoughtBubble)
        return;
    engine::Group& bubble = *thoughtBubble;
    // Stops a fold still under way, which would work against the unfolding.
    bubble.cancelTransitions();
    bubble.isVisible = true;
    scope().animate(bubble, {.xScale = 1, .yScale = 1, .time = bubbleTime});
}

void EmotionalSpineInteractionView::hideThoughtBubble() {
    if (!thoughtBubble)
        return;
    engine::Group& bubble = *thoughtBubble;
    bubble.cancelTransitions();
    // The bubble stays visible while it shrinks, and is hidden only when the animation completes.
    scope().animate(
        bubble, {.xScale = bubbleFolded, .yScale = bubbleFolded, .time = bubbleTime, .onComplete = [&bubble] {
                     bubble.isVisible = false;
                 }});
}

// Each character takes its channel from the context's shared counter: at 5, this one gets 5 and
// the next gets 6.
EmotionalSpineInteraction::EmotionalSpineInteraction(const InteractionContext& context, engine::Group& parent,
                                                     const InteractionRecord& record,
                                                     const std::vector<HitRegion>& hitRegions)
    : Interaction(context),
      name(record.name),
      anims(record.anims),
      sounds(record.sounds),
      loopIdle(record.loopIdle),
      audioChannel(context.nextAudioChannel++),
      objectId_(record.objectId),
      scope_(context.app.engine.scheduler) {
    SpineRig rig = SpineRig::of(record);
    rig.skin = record.skin;
    rig.blendIdleAndTap(anims);
    auto& made = parent.add<EmotionalSpineInteractionView>(context.app, rig);
    view = made;
    if (made.spineView) {
        // Negating keeps the size the skeleton already has: 0.5 becomes -0.5.
        if (record.flipX)
            made.spineView->xScale = -made.spineView->xScale;
        createHitRegions(made, hitRegions);
    }
    made.addThoughtBubble(objectId_, record.bubbleScale);

    scope_.on(made.animationComplete, [this](int track, int) { onAnimationComplete(track); });
    if (!anims.idle.empty())
        made.playAnim(anims.idle, loopIdle);
}

// Null without a partner, and also when the other interaction is of another kind, so callers test
// the result.
EmotionalSpineInteraction* EmotionalSpineInteraction::partner() const {
    return dynamic_cast<EmotionalSpineInteraction*>(other);
}

void EmotionalSpineInteraction::onTouch(const engine::Touch& touch) {
    if (touch.phase != engine::TouchPhase::began || !enabled)
        return;
    // A character that holds a gift gives it back instead of playing its tap animation. While that
    // animation plays, further touches do nothing.
    switch (state) {
    case State::idle:
    case State::respondCorrect:
    case State::respondWrong: tap(); break;
    case State::receiveCorrect:
    case State::receiveWrong: giveObjectToPlayer(touch.id, touch.position); break;
    case State::tapped: break;
    }
}

void EmotionalSpineInteraction::enableAnimation(bool flag) {
    if (view)
        characterView().enableAnimation(flag);
}

void EmotionalSpineInteraction::tap() {
    // Without a tap animation nothing would complete to bring the character out of the tapped
    // state, so the tap is dropped altogether.
    if (anims.tap.empty() || state == State::tapped)
        return;
    state = State::tapped;
    characterView().playAnim(anims.tap, false);
    if (!sounds.tap.empty())
        context.app.audioManager.playSound(sounds.tap, 1, audioChannel);
    context.analytics.tap(name);
}

// If a gift arrives during the tap animation, the state has already moved on and a late completion
// changes nothing. Otherwise the reaction is worked out afresh: a character tapped in
// respondCorrect plays that response again if its partner still holds the right gift.
void EmotionalSpineInteraction::onAnimationComplete(int track) {
    if (track == SimpleSpineInteractionView::track && state == State::tapped)
        updateState();
}

void EmotionalSpineInteraction::give(GiftObject& gift) {
    // Being given the gift it already holds must not send that gift home.
    if (heldObject && heldObject != &gift)
        putBackObject();
    heldObject = &gift;
    gift.give();
    updateState();
    if (EmotionalSpineInteraction* other = partner())
        other->updateState();
}

// Leaves the state as it is; give calls updateState once the new gift is in place.
void EmotionalSpineInteraction::putBackObject() {
    if (heldObject)
        std::exchange(heldObject, nullptr)->putBack();
}

void EmotionalSpineInteraction::giveObjectToPlayer(engine::TouchId touchId, engine::Vec2 at) {
    // The pointer is cleared before pickUp announces the gift, so listeners find this character
    // empty-handed.
    if (GiftObject* gift = std::exchange(heldObject, nullptr)) {
        // give hid the gift, and pickUp ignores a hidden one, so it must be shown first.
        gift->allowVisibility(true);
        gift->pickUp(touchId, at);
    }
    updateState();
    if (EmotionalSpineInteraction* other = partner())
        other->updateState();
}

// Its own gift outranks its partner's. If A gets the gift it wants while B has none, A enters
// receiveCorrect and B respondCorrect; if B then gets a wrong one, B enters receiveWrong and A
// stays as it was. The state checks keep a repeated call from replaying a reaction or counting it
// twice.
void EmotionalSpineInteraction::updateState() {
    const EmotionalSpineInteraction* other = partner();
    const GiftObject* partnerGift = other ? other->heldObject : nullptr;
    if (heldObject && heldObject->id == objectId_) {
        if (state != State::receiveCorrect) {
            enter(State::receiveCorrect, anims.receiveCorrect, sounds.receiveCorrect);
            context.analytics.drag(objectId_, {{"successes", 1}});
        }
    } else if (heldObject) {
        // Reported as a miss of the gift it wants, not of the one it got.
        if (state != State::receiveWrong) {
            enter(State::receiveWrong, anims.receiveWrong, sounds.receiveWrong);
            context.analytics.drag(objectId_, {{"penalties", 1}});
        }
    } else if (partnerGift && partnerGift->id == other->objectId()) {
        // The partner's gift was compared with the partner's own wish, not with this character's.
        if (state != State::respondCorrect)
            enter(State::respondCorrect, anims.respondCorrect, sounds.respondCorrect);
    } else if (partnerGift) {
        if (state != State::respondWrong)
            enter(State::respondWrong, anims.respondWrong, sounds.respondWrong);
    } else if (state != State::idle) {
        // Bypasses enter because idle follows loopIdle and has no sound; a line still playing is
        // not stopped here.
        state = State::idle;
        if (!anims.idle.empty())
            characterView().playAnim(anims.idle, loopIdle);
    }
}

// The state changes even when the record names no animation or sound for it.
void EmotionalSpineInteraction::enter(State next, const std::string& animation, const std::string& sound) {
    state = next;
    if (!animation.empty())
        characterView().playAnim(animation, false);
    if (!sound.empty()) {
        context.app.audioManager.stopSound(audioChannel);
        context.app.audioManager.playSound(sound, 1, audioChannel);
    }
}

// characterView dereferences the view unchecked, hence the test.
void EmotionalSpineInteraction::showThoughtBubble() {
    if (view)
        characterView().showThoughtBubble();
}

void EmotionalSpineInteraction::hideThoughtBubble() {
    if (view)
        characterView().hideThoughtBubble();
}

} // namespace quillo::metagame
