#pragma once

#include "engine/core/scope.hpp"
#include "engine/display/screen.hpp"
#include "metagame/metagame_settings.hpp"
#include "metagame/world_layer.hpp"

#include <deque>

namespace quillo::metagame {

/// The layers of the endless world: the swipe that moves each at its own rate, the wrap that keeps both
/// halves of a layer around the screen, and the snap that settles the view on a snap point.
class World {
public:
    /// How far a half may run off either side of the content area before it is put beyond the other.
    static constexpr double wrapMargin = (halfWidth - engine::Screen::content.width) / 2;

    /// A release slower than this many units per touch event settles on the nearest point.
    static constexpr double flickSpeed = 60;

    World(const MetagameSettings& settings, engine::Scheduler& scheduler);

    /// Makes a layer's two halves in `parent`, on top of what it holds.
    WorldLayer& createLayer(engine::Group& parent, double weight);

    std::deque<WorldLayer> worldLayers; ///< Stays where it is: the travellers keep their layer.
    int currentSnapIndex = 0;           ///< From 1; 0 before the first snap.
    bool swipeEnabled = false;
    double lastTouchX = 0;
    double previousTouchX = 0;

    /// Hears every animated snap.
    engine::Signal<> swiped;

    void updateLayerPositioning(WorldLayer& layer) const;

    /// Hears every touch of the screen.
    void touch(const engine::Touch& touch);

    /// Brings a snap point to the centre of the screen: at once for speed 0, else animated. Either way it
    /// ends a snap or throw under way.
    void snapTo(int index, double speed = 0);

    /// Ends a snap or throw under way, leaving the world where it stands.
    void stop();

    /// Moves every layer alike, without weights.
    void scroll(double dx);

    /// The index of the first snap point of that name.
    std::optional<int> snapPointNamed(std::string_view name) const;

    /// Where the ground's half that holds the point puts it on the screen.
    double screenXOf(double worldX) const;

private:
    WorldLayer& ground() { return worldLayers.at(2); }
    const WorldLayer& ground() const { return worldLayers.at(2); }
    void stop(WorldLayer& layer) const;
    void release();
    int nearestSnapIndex() const;
    void moveAll(double delta, engine::Duration time, engine::Easing easing);

    const MetagameSettings& settings_;
    engine::Scope scope_;
};

} // namespace quillo::metagame
