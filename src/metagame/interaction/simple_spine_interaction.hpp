#pragma once

#include "lib/skeleton/spine_manager.hpp"
#include "metagame/interaction/interaction_settings.hpp"

namespace quillo::metagame {

/// What a skeleton view of the hub is made from.
struct SpineRig {
    std::string spine;
    std::string atlas;
    std::string imageSheetDir;
    double scale = 1;
    std::vector<SpineMix> mixes;
    std::string skin;

    /// The record's files and scale, without mixes or skin.
    static SpineRig of(const InteractionRecord& record);
    /// Blends idle and tap into each other, either way round, where there are both.
    void blendIdleAndTap(const InteractionAnims& anims);
};

/// A group that holds one skeleton view, and the hit regions that its controller adds after it. When the
/// skeleton cannot be made it stays empty, and every operation does nothing.
class SimpleSpineInteractionView : public engine::Group {
public:
    /// Interactions play on this track; a background animation loops beneath on the next.
    static constexpr int track = 1;
    static constexpr int backgroundTrack = 2;

    /// `logChannel` hears what cannot be made or played.
    SimpleSpineInteractionView(engine::Stage& stage, App& app, std::string logChannel, const SpineRig& rig);

    engine::Handle<SpineView> spineView;

    /// The skeleton's completions (track, loop count) and events (track, name).
    engine::Signal<int, int> animationComplete;
    engine::Signal<int, const std::string&> animationEvent;

    /// Replaces what plays on the interactions' track; logs a name that the skeleton lacks.
    void playAnim(const std::string& name, bool loop);
    void playBackground(const std::string& name);
    void enableAnimation(bool flag);

private:
    App& app_;
    std::string logChannel_;
};

/// An animated prop that plays its tap animation and sound; an entrance also opens its activity.
class SimpleSpineInteraction : public Interaction {
public:
    enum class State { idle, tapped };

    /// Half a second's blend between idle and tap, for a record that asks for it.
    static constexpr engine::Duration blendTime{450};

    SimpleSpineInteraction(const InteractionContext& context, engine::Group& parent,
                           const InteractionRecord& record, const std::vector<HitRegion>& hitRegions);

    State state = State::idle;
    InteractionAnims anims;
    InteractionSounds sounds;
    bool loopIdle = false;

    SimpleSpineInteractionView& spineInteractionView() const;

    void onTouch(const engine::Touch& touch) override;
    void enableAnimation(bool flag) override;

protected:
    virtual void startTappedState();
    virtual void onAnimationComplete(int track, int loopCount);
    virtual void onAnimationEvent(int, const std::string&) {}

    void playIdle();

    engine::Scope scope_;
};

} // namespace quillo::metagame
