#pragma once

#include "engine/display/emitter_description.hpp"
#include "engine/display/node.hpp"
#include "engine/display/picture.hpp"

namespace engine {

/// Gives off particles, drawn as one batch. They live in its coordinates, so they move, turn and scale
/// with it. Being mere decoration it has no bounds, and takes no touches.
class Emitter : public Node {
public:
    /// Paused until it is started. The picture must not be null.
    Emitter(Stage& stage, EmitterDescription description, std::shared_ptr<Picture> picture);

    /// Goes on after a pause; after a stop, or when its duration has run out, begins again.
    void start();

    /// Freezes it, with the particles it has.
    void pause() { paused_ = true; }

    /// Gives off no more; the particles it has live out their time.
    void stop();

    bool isPaused() const { return paused_; }
    bool isEmitting() const { return emitting_ && !paused_; }
    std::size_t particleCount() const { return particles_.size(); }

    Bounds localBounds() const override { return {}; }
    void visitPictures(const std::function<void(Picture&)>& visit) const override { visit(*picture_); }

private:
    /// As it was born. All else follows from its age, so the frame rate has no say in its flight.
    struct Particle {
        Duration age;
        Duration lifetime;
        Vec2 position;
        Vec2 velocity;
        double size;
        double rotation;
        double spin;
        Color color;
    };

    void advance(Duration step);
    void emitDue();
    Particle newParticle(Duration age);
    Placement placementOf(const Particle& particle) const;
    void draw(Painter& painter, const Placement& placement) override;

    EmitterDescription description_;
    std::shared_ptr<Picture> picture_;
    std::vector<Particle> particles_; ///< The oldest first.
    Duration elapsed_{};
    std::int64_t born_ = 0;
    bool emitting_ = false;
    bool paused_ = true;
};

} // namespace engine
