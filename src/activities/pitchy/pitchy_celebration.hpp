#pragma once

#include "engine/core/color.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scope.hpp"
#include "engine/display/emitter.hpp"
#include "engine/display/group.hpp"
#include "lib/skeleton/spine_view.hpp"

#include <vector>

namespace quillo {
class AudioManager;
class Logger;
class SpineManager;
} // namespace quillo

namespace quillo::pitchy {

class Pitchy;

/// A pirate ship of the celebration.
struct PirateShip {
    engine::Handle<engine::Group> group;
    engine::Handle<SpineView> pirateSpine;
    engine::Vec2 destination;
    std::vector<engine::Handle<engine::Emitter>> emitters;
};

/// A fish of the celebration.
struct CelebrationFish {
    engine::Handle<engine::Group> spineGroup;
    engine::Handle<SpineView> spine;
    engine::Ticket timer;
};

/// The ships and fish of a won level. Its callbacks run in the level's scope, and so end with the level.
class PitchyCelebration {
public:
    PitchyCelebration(SpineManager& spines, AudioManager& audio, Logger& logger, const Pitchy& game,
                      engine::Scope& levelScope, engine::Random& random, std::vector<engine::Color> colors);

    /// Launches the ships and the fish in `layer`; the confetti goes into `emitterLayer`.
    void start(engine::Group& layer, engine::Group& emitterLayer);
    /// Takes down what is left of them.
    void clear();

    const std::vector<PirateShip>& ships() const { return ships_; }
    const std::vector<CelebrationFish>& fish() const { return fish_; }

private:
    /// Makes and launches the two ships; their skeleton views, the left first.
    std::vector<engine::Handle<SpineView>> createPirateShips();
    /// One ship's skeleton view, in `group` placed at (x, y).
    engine::Handle<SpineView> createPirateShip(engine::Group& group, double x, double y, double xScale);
    void createFish();
    void placeFish(CelebrationFish& fish, int row, int column);

    SpineManager& spines_;
    AudioManager& audio_;
    Logger& logger_;
    const Pitchy& game_;
    engine::Scope& levelScope_;
    engine::Random& random_;
    std::vector<engine::Color> colors_;
    engine::Handle<engine::Group> layer_;
    engine::Handle<engine::Group> emitterLayer_;
    std::vector<PirateShip> ships_;
    std::vector<CelebrationFish> fish_;
};

} // namespace quillo::pitchy
