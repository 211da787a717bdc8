/*
 * Gives birth to particles at a steady rate and works out their look from birth values and age
 * alone. Each frame's step ages the living, adds the births that have come due and drops the
 * expired; drawing then places what is left. Starting, pausing and stopping only set state that
 * the next step reads.
 */
#include "engine/display/emitter.hpp"

#include "engine/display/stage.hpp"

namespace engine {
namespace {

/// How far a particle has come after a time, when the air takes the fraction `drag` of its speed each second.
Vec2 flight(Vec2 velocity, Vec2 gravity, double drag, double seconds) {
    // The formula below divides by the drag; near zero its limit is the plain parabola.
    if (drag < 1e-6)
        return (velocity + gravity * (seconds / 2)) * seconds;
    // The speed nears `terminal` exponentially. Without gravity, a speed of 100 and a drag of 1
    // carry a particle 100 * (1 - 1/e), about 63.2, in the first second.
    const Vec2 terminal = gravity / drag;
    return terminal * seconds - (velocity - terminal) * (std::expm1(-drag * seconds) / drag);
}

// A length of zero gives 1 at once, without dividing by it.
double ramp(Duration time, Duration length) {
    return time < length ? time / length : 1;
}

} // namespace

Emitter::Emitter(Stage& stage, EmitterDescription description, std::shared_ptr<Picture> picture)
    : Node(stage), description_(std::move(description)), picture_(std::move(picture)) {
    scope().on(stage.scheduler().enterFrame, [this](const Frame& frame) { advance(frame.step); });
}

void Emitter::start() {
    paused_ = false;
    if (emitting_)
        return;
    emitting_ = true;
    elapsed_ = 0ms;
    born_ = 0;
}

void Emitter::stop() {
    emitting_ = false;
    paused_ = false;
}

void Emitter::advance(Duration step) {
    if (paused_ || (particles_.empty() && !emitting_))
        return;
    stage().scheduler().requestFrame();
    // Ageing comes before the births, since a newborn already gets its full age from `emitDue`.
    for (Particle& particle : particles_)
        particle.age += step;
    if (emitting_) {
        elapsed_ += step;
        emitDue();
        // Cleared only after `emitDue`, so a step that overshoots the duration still makes the
        // births due before its end.
        emitting_ = elapsed_ < description_.duration;
    }
    std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.lifetime; });
}

void Emitter::emitDue() {
    // Birth n is due at n / rate. With a rate of 10, three come before 0.25 s: at 0, 0.1 and 0.2.
    // The small subtraction keeps a rounding error from counting one too many.
    const auto birthsBefore = [this](Seconds time) {
        return static_cast<std::int64_t>(std::ceil(time.count() * description_.rate - 1e-9));
    };
    // After a long step, those that would be dead by now are never made.
    born_ = std::max(born_, birthsBefore(elapsed_ - Seconds(description_.lifetime.high)));
    // Births within one step get different ages: at a rate of 10, a first step of 0.25 s makes
    // them 0.25, 0.15 and 0.05 s old, so they don't fly in clumps.
    for (const auto due = birthsBefore(std::min(elapsed_, description_.duration)); born_ < due; ++born_)
        particles_.push_back(newParticle(elapsed_ - Seconds(born_ / description_.rate)));
}

Emitter::Particle Emitter::newParticle(Duration age) {
    Random& random = stage().random();
    const auto within = [&random](EmitterDescription::Range range) {
        return random.within(range.low, range.high);
    };
    const auto across = [&random](double width) { return random.within(-width / 2, width / 2); };
    // The spread is the full width: 30 around -90 gives angles from -105 to -75.
    const double angle = radians(description_.direction + across(description_.spread));
    return {.age = age,
            .lifetime = Seconds(within(description_.lifetime)),
            .position = {across(description_.area.x), across(description_.area.y)},
            .velocity = Vec2{std::cos(angle), std::sin(angle)} * within(description_.speed),
            .size = within(description_.size),
            .rotation = within(description_.rotation),
            .spin = within(description_.spin),
            .color = random.pick(description_.colors)};
}

/// Of a picture one unit wide.
Placement Emitter::placementOf(const Particle& particle) const {
    const double seconds = Seconds(particle.age).count();
    const Vec2 position =
        particle.position + flight(particle.velocity, description_.gravity, description_.drag, seconds);
    // `advance` has dropped whatever reached its lifetime, so the quotient stays below 1 and a
    // lifetime of zero never gets here. With a growth of 3, a particle is twice its size at half
    // its life.
    const double size = particle.size * std::lerp(1.0, description_.growth, particle.age / particle.lifetime);
    const double alpha = ramp(particle.age, description_.fadeIn) *
                         ramp(particle.lifetime - particle.age, description_.fadeOut);
    return {Transform::of(position, particle.rotation + particle.spin * seconds, {size, size}),
            particle.color.faded(alpha)};
}

void Emitter::draw(Painter& painter, const Placement& placement) {
    if (particles_.empty())
        return;
    const auto [width, height] = picture_->size();
    // One texture serves the whole batch, so it is chosen for the largest size a particle can
    // reach.
    const double largest = description_.size.high * std::max(description_.growth, 1.0);
    const Texture& texture =
        painter.textureOf(*picture_, placement.toPixels.largestScale() * largest / width);
    const Bounds box = Bounds::around({}, {1, height / width});
    for (const Particle& particle : particles_)
        painter.quad(&texture, wholeTexture, box, placement * placementOf(particle));
}

} // namespace engine
