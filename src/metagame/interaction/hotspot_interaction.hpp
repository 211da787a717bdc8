#pragma once

#include "metagame/interaction/simple_spine_interaction.hpp"

namespace quillo::metagame {

/// The thought marker above a station: it opens once it is well on the screen and closes as it leaves.
class HotspotInteraction : public Interaction {
public:
    enum class State { deactivated, activated };

    static constexpr engine::Duration mixTime{100};

    HotspotInteraction(const InteractionContext& context, engine::Group& parent, double framedWidth,
                       const std::vector<HitRegion>& hitRegions);

    State state = State::deactivated;

    SimpleSpineInteractionView& spineInteractionView() const {
        return static_cast<SimpleSpineInteractionView&>(*view);
    }

    bool updates() const override { return true; }
    /// Plays "activate" or "deactivate" when the framing has changed since the last call.
    void update() override;
    void enableAnimation(bool flag) override;
};

} // namespace quillo::metagame
