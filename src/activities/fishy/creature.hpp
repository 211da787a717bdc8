#pragma once

#include "activities/fishy/creature_settings.hpp"
#include "engine/core/easing.hpp"
#include "engine/display/emitter.hpp"
#include "engine/display/group.hpp"
#include "engine/display/image.hpp"
#include "lib/skeleton/spine_view.hpp"

#include <functional>
#include <span>

namespace quillo {
class App;
}

namespace quillo::fishy {

using namespace std::chrono_literals;

/// A creature as it shows: asleep as an outline, awake as a tinted rig that swims.
class CreatureView : public engine::Group {
public:
    static constexpr int track = 1;

    CreatureView(engine::Stage& stage, App& app, const Pose& pose, double scale, bool faceRight);

    void setUncolored();
    void setColored(engine::Color color);
    void wakeUp();
    using Group::moveTo;
    /// Swims to a point at a speed in units a second, turning unless told not to, and calls back there.
    void moveTo(engine::Vec2 to, double speed, engine::Easing easing, bool noTurning,
                engine::Callback onArrival);
    void setFacing(bool left);
    bool containsPoint(engine::Vec2 contentPoint) const;
    /// Puffs up, and says how large the outline stood on the screen, each side grown by `extra`.
    engine::Size bump(double extra);
    void celebrate();
    void destroy();

    engine::Handle<engine::Emitter> bubbleEmitter;
    engine::Group& facingGroup;
    engine::Handle<SpineView> spineView;
    engine::Image& outline;
    double originalScale;
    double originalOutlineWidth;
    double originalOutlineHeight;
    std::string swimAnim;
    std::string wakeUpAnim;
    std::string celebrationAnim;

private:
    bool hasAnimation(const std::string& name) const;

    engine::Scope scope_;
};

/// Where a creature lies asleep and how it will swim.
struct CreatureOptions {
    std::string type;
    engine::Vec2 at;
    double scale = 1;
    double moveDistance = 100;
    double moveSpeed = 50;
    int freeSamples = 0;
    bool faceRight = false;
    int poseIndex = 1;
};

/// A sea creature that sleeps until it is painted, then wakes in the paint's colour and swims to and fro.
class Creature {
public:
    /// What one call of the colour check did.
    struct Check {
        bool done = false;
        int used = 0;
        bool moveOn = false;
    };

    Creature(App& app, engine::Group& layer, const CreatureOptions& options);
    ~Creature() { destroy(); }
    Creature(const Creature&) = delete;
    Creature& operator=(const Creature&) = delete;

    void wakeUp();
    void nextWaypoint(std::optional<engine::Easing> easing = {});
    void reachWaypoint() { nextWaypoint(); }
    /// What a check with this budget does when none of the points it reads is painted, as it mostly finds,
    /// and the points that it reads then: they can be read beforehand, with those of the others, at once.
    Check checkUnpainted(int budget, std::vector<engine::Vec2>& points) const;
    /// Reads up to `budget` + 1 of its points where the sweep stands. `read` holds the colours at its first
    /// points, read beforehand; it reads the rest itself.
    Check checkColoring(int budget, std::span<const engine::Color> read = {});
    void colorSample(engine::Color color);
    /// Where a sample point lies on the screen.
    engine::Vec2 samplePosition(engine::Vec2 point) const;
    bool isUncolored(engine::Color color) const;
    void destroy();

    std::string type;
    int poseIndex = 1;
    int freeSamples = 0;
    int sampleIndex = 1;
    int uncoloredSamples = 0;
    const std::vector<engine::Vec2>& samplePoints;
    bool vertical = false;
    bool noTurning = false;
    std::string wakeUpSound;
    std::array<engine::Vec2, 2> waypoints;
    int waypointIndex = 1;
    double moveSpeed = 0;
    bool faceRight = false;
    engine::Handle<CreatureView> view;
    engine::Color strokeColor;
    bool playingUhOh = false;
    /// With the setting `debugSamplePoints`, each point read is marked.
    bool markSamples = false;

private:
    /// Where a sweep over the points stands.
    struct Sweep {
        int index = 1;
        int uncolored = 0;
    };
    /// One check from where `sweep` stands, told for each point it reads whether it is uncoloured.
    Check sweep(int budget, Sweep& sweep, const std::function<bool(int index)>& uncolored) const;

    App& app_;
    engine::Scope scope_;
};

} // namespace quillo::fishy
