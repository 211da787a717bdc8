#pragma once

#include "engine/core/random.hpp"
#include "engine/core/scope.hpp"
#include "engine/display/group.hpp"
#include "engine/display/image.hpp"
#include "lib/skeleton/spine_view.hpp"

#include <vector>

namespace quillo {
class AudioManager;
class SpineManager;
} // namespace quillo

namespace quillo::castle {

class Castle;

struct Balloon {
    engine::Handle<engine::Image> image;
    double scale = 0.75;
    bool inFlight = false;
};

struct Herald {
    engine::Handle<SpineView> view;
    bool inUse = false;
};

/// The win of a castle: the zoom, the heralds in its openings, the crabs dancing on it, the balloons and the
/// fireworks. Its pools are made once on entry and reused by every level; its callbacks run in the level's
/// scope, and so end with the level.
class CastleCelebration {
public:
    static constexpr int balloonCount = 36;
    static constexpr int fireworkCount = 7;
    static constexpr int heraldCount = 20;

    CastleCelebration(SpineManager& spines, AudioManager& audio, const Castle& game,
                      engine::Scope& levelScope, engine::Random& random);

    /// The heralds wait hidden in `layer` until each is moved into the crab layer of its block's row.
    void createHeralds(engine::Group& layer);
    void createBalloons(engine::Group& layer);
    void createFireworks(engine::Group& layer);

    void start();
    /// Hides every pool object, and frees the heralds for the next win.
    void hide();
    /// Drops the pools, at clean-up.
    void destroy();

    void showBalloons(int count);
    void hideBalloons();
    /// Pops the front balloon in flight under a screen point, if any.
    bool popBalloonAt(engine::Vec2 point);
    void showHerald(int placedIndex);
    void hideHeralds();
    void destroyHeralds();
    void showFireworks();
    void hideFireworks();
    void destroyFireworks();

    const std::vector<Balloon>& balloons() const { return balloons_; }
    const std::vector<Herald>& heralds() const { return heralds_; }
    const std::vector<engine::Handle<SpineView>>& fireworks() const { return fireworks_; }

private:
    void zoomOut();
    void danceOnTheCastle();
    engine::Handle<SpineView> createFirework(engine::Group& layer);

    SpineManager& spines_;
    AudioManager& audio_;
    const Castle& game_;
    engine::Scope& levelScope_;
    engine::Random& random_;
    std::vector<Balloon> balloons_;
    std::vector<Herald> heralds_;
    std::vector<engine::Handle<SpineView>> fireworks_;
};

} // namespace quillo::castle
