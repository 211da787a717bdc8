/*
 * Declares an interaction whose `view` is a group of two singers with one shared `state`, so
 * neither can be tapped while the pair sings.
 */
#pragma once

#include "metagame/interaction/simple_spine_interaction.hpp"

namespace quillo::metagame {

/// Two singers facing each other; a tap on either makes both sing and opens their activity.
class PitchyInteraction : public Interaction {
public:
    enum class State { idle, tapped };

    // Measured from the group's origin to each singer, so the two stand 720 apart.
    static constexpr double singerOffset = 360;
    inline static const std::string firstSkin = "green_black_hat";
    inline static const std::string secondSkin = "green_red_hat";

    PitchyInteraction(const InteractionContext& context, engine::Group& parent,
                      const InteractionRecord& record, const std::vector<HitRegion>& hitRegions);

    InteractionAnims anims;
    InteractionSounds sounds;
    bool loopIdle = false;
    State state = State::idle;
    // The group holds the views and these handles only refer to them, hence the test before each
    // use.
    std::vector<engine::Handle<SimpleSpineInteractionView>> spineViews;

    void onTouch(const engine::Touch& touch) override;
    void enableAnimation(bool flag) override;

private:
    void startTappedState();
    void onAnimationComplete(int track);
    void playAll(const std::string& animation, bool loop);

    // Holds the completion listeners, which capture `this`. Declared last, it is destroyed before
    // the fields they use.
    engine::Scope scope_;
};

} // namespace quillo::metagame
