/*
 * Turns the JSON text of a particle effect into a description, checking values as it goes. The
 * keys are checked first, then the fields read with `get` fill the struct, and those read through
 * `optional` overwrite its defaults where they are present. The limit on particles comes last,
 * since it depends on several fields together.
 */
#include "engine/display/emitter_description.hpp"

namespace engine {
namespace {

using Range = EmitterDescription::Range;

constexpr int mostParticles = 10'000;
constexpr double farthest = 100'000;

// A lone number serves as both ends, so 5 gives 5 to 5. The low end is the lower limit for the
// high one, which keeps every range in order.
Range readRange(const JsonField& field, double lowest = -farthest) {
    const auto ends = field.isList() ? field.items(2, 2) : std::vector{field};
    const double low = ends.front().number(lowest, farthest);
    return {low, ends.back().number(low, farthest)};
}

// A lone color becomes a list of one. A list must hold at least one, as each particle picks from
// it.
std::vector<Color> readColors(const JsonField& field) {
    std::vector<Color> colors;
    for (const JsonField& color : field.isList() ? field.items(1, SIZE_MAX) : std::vector{field})
        colors.push_back(color.color());
    return colors;
}

} // namespace

EmitterDescription readEmitterDescription(std::string_view json) {
    const JsonField file = JsonField::parse(json);
    file.allowKeys({"image", "rate", "duration", "lifetime", "area", "direction", "spread", "speed",
                    "gravity", "drag", "size", "growth", "rotation", "spin", "color", "fadeIn", "fadeOut"});

    // The rate's lower limit keeps it above zero, because the emitter divides by it.
    EmitterDescription read{.image = file.get("image").text(),
                            .rate = file.get("rate").number(0.001, farthest),
                            .lifetime = readRange(file.get("lifetime"), 0),
                            .size = readRange(file.get("size"), 0)};
    // An absent key leaves the value untouched. `std::invoke` takes member functions of the field
    // and plain callables alike.
    const auto optional = [&file](std::string_view key, auto& value, const auto& reader) {
        if (const auto field = file.find(key))
            value = std::invoke(reader, *field);
    };
    const auto number = [](const JsonField& field) { return field.number(); };
    const auto amount = [](const JsonField& field) { return field.number(0, farthest); };
    // Wrapped because a function passed as an argument loses its default parameters.
    const auto range = [](const JsonField& field) { return readRange(field); };
    optional("duration", read.duration, &JsonField::seconds);
    optional("area", read.area, &JsonField::point);
    optional("direction", read.direction, number);
    optional("spread", read.spread, amount);
    optional("speed", read.speed, range);
    optional("gravity", read.gravity, &JsonField::point);
    optional("drag", read.drag, amount);
    optional("growth", read.growth, amount);
    optional("rotation", read.rotation, range);
    optional("spin", read.spin, range);
    optional("color", read.colors, readColors);
    optional("fadeIn", read.fadeIn, &JsonField::seconds);
    optional("fadeOut", read.fadeOut, &JsonField::seconds);

    // A run has no more alive than the rate times the longest life, or times the duration if that
    // is shorter. At 1000 per second, a life of 12 s is refused, yet passes with a duration of 2
    // s, which makes only 2000.
    if (read.rate * std::min(read.lifetime.high, Seconds(read.duration).count()) > mostParticles)
        file.get("rate").refuse("more than " + std::to_string(mostParticles) + " particles at once");
    return read;
}

} // namespace engine
