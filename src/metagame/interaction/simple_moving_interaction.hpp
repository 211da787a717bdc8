#pragma once

#include "engine/display/image.hpp"
#include "metagame/interaction/interaction_settings.hpp"

namespace quillo::metagame {

/// A boat, ship or plane that drifts across its layer without end, from one half into the other, and bobs
/// when it is tapped.
class SimpleMovingInteraction : public Interaction {
public:
    enum class State { idle, tapped };

    static constexpr double bobDepth = 50; ///< Down the screen, and back.
    static constexpr engine::Duration bobLegTime{700};
    static constexpr int bobCount = 3;

    SimpleMovingInteraction(const InteractionContext& context, engine::Group& parent,
                            const InteractionRecord& record);

    double speed; ///< Units a second; negative goes left.
    InteractionSounds sounds;
    State state;
    WorldLayer* layer = nullptr;
    double layerHalfWidth = 0;
    double originY = 0; ///< Where the bob under way began.

    bool travels() const override { return true; }
    /// Starts the drift through the half whose sorted group holds the view.
    void startMoving(WorldLayer& layer, double halfWidth) override;

    void onTouch(const engine::Touch& touch) override;

private:
    void moveAcrossLayer();
    void nextLayer();
    void startTappedState();
    void startAnim();
    void bob(int leg);

    bool inHalfA() const;
    double width() const;

    engine::Handle<engine::Image> image_;
    double bobTarget_ = 0;
    engine::Scope scope_;
};

} // namespace quillo::metagame
