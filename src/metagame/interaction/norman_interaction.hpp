#pragma once

#include "metagame/interaction/simple_spine_interaction.hpp"

namespace quillo::metagame {

/// The fisherman: a tap casts, and reels in a catch that his skeleton shows as a skin, mostly a good one.
class NormanInteraction : public SimpleSpineInteraction {
public:
    static constexpr double positiveChance = 0.8;

    NormanInteraction(const InteractionContext& context, engine::Group& parent,
                      const InteractionRecord& record, const std::vector<HitRegion>& hitRegions);

    InteractionSounds fishingSounds;
    InteractionRecord::Catches objects;
    std::string lastCatch;

protected:
    void startTappedState() override;
    /// Only the timer ends his fishing.
    void onAnimationComplete(int, int) override {}
    /// His animations carry the moments of their sounds.
    void onAnimationEvent(int track, const std::string& event) override;

private:
    void endFishing();
};

} // namespace quillo::metagame
