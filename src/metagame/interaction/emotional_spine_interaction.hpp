#pragma once

#include "metagame/interaction/simple_spine_interaction.hpp"

namespace quillo::metagame {

/// A character's skeleton and hit regions, with a thought bubble above that shows the gift it wants.
class EmotionalSpineInteractionView : public SimpleSpineInteractionView {
public:
    static constexpr double bubbleHeight = 500;
    static constexpr double bubbleFolded = 0.01;
    static constexpr engine::Duration bubbleTime{300};

    EmotionalSpineInteractionView(engine::Stage& stage, App& app, const SpineRig& rig);

    engine::Handle<engine::Group> thoughtBubble;

    /// Goes in front of all else; the character's controller adds it after the hit regions.
    void addThoughtBubble(const std::string& objectId, double bubbleScale);
    void showThoughtBubble();
    void hideThoughtBubble();
};

/// One of a pair of characters who each want a gift. It is glad or sorry about what it is given, and its
/// partner answers that.
class EmotionalSpineInteraction : public Interaction {
public:
    enum class State { idle, tapped, receiveCorrect, receiveWrong, respondCorrect, respondWrong };

    EmotionalSpineInteraction(const InteractionContext& context, engine::Group& parent,
                              const InteractionRecord& record, const std::vector<HitRegion>& hitRegions);

    std::string name;
    InteractionAnims anims;
    InteractionSounds sounds;
    bool loopIdle = false;
    State state = State::idle;
    const int audioChannel; ///< Its own, so that its lines cut each other short.
    GiftObject* heldObject = nullptr;

    EmotionalSpineInteractionView& characterView() const {
        return static_cast<EmotionalSpineInteractionView&>(*view);
    }
    EmotionalSpineInteraction* partner() const;

    bool takesGifts() const override { return true; }
    /// Keeps the gift, hidden, and sends home the one it held.
    void give(GiftObject& gift) override;
    const std::string& objectId() const override { return objectId_; }
    void showThoughtBubble() override;
    void hideThoughtBubble() override;

    void onTouch(const engine::Touch& touch) override;
    void enableAnimation(bool flag) override;

    void tap();
    void putBackObject();
    /// Hands the held gift back into the finger that touched the character.
    void giveObjectToPlayer(engine::TouchId touchId, engine::Vec2 at);
    /// Picks the state, animation and sound from what it and its partner hold.
    void updateState();

private:
    void onAnimationComplete(int track);
    void enter(State next, const std::string& animation, const std::string& sound);

    std::string objectId_;
    engine::Scope scope_;
};

} // namespace quillo::metagame
