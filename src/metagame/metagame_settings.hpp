#pragma once

#include "engine/core/random.hpp"
#include "metagame/interaction/interaction.hpp"

#include <optional>
#include <string>
#include <vector>

namespace quillo::metagame {

/// One thing along a layer of the world.
struct LayoutEntry {
    enum class Type { image, interaction, object };

    Type type = Type::image;
    double x = 0; ///< World x along the layer.
    double y = 0; ///< Content y.
    double xScale = 1;
    double yScale = 1;

    // Images.
    std::string path; ///< Under the image folder.
    std::optional<double> w;
    std::optional<double> h;
    double anchorX = 0.5;
    double anchorY = 0.5;
    std::optional<double> alpha;

    // Interactions and gifts.
    std::string id;
    std::string activity; ///< The activity that an entrance opens.
    std::string instance;
    std::string otherInstance;
    std::optional<std::vector<HitRegion>> hitRegions;
};

struct LayerSettings {
    double weight = 1;
    std::vector<LayoutEntry> objects;
};

/// Where the view settles: the world x that comes to the centre of the screen.
struct SnapPoint {
    std::string name;
    double x = 0;
};

/// The hub's world, as data.
struct MetagameSettings {
    bool snap = true; ///< Else a release throws the world freely.
    std::string initialSnapPointName = "castle";
    std::vector<SnapPoint> snapPoints;
    std::vector<LayerSettings> layers; ///< The first at the back.
};

/// The shipped world. Its waves are scattered with the random numbers given, so make it once a run.
MetagameSettings makeMetagameSettings(engine::Random& random);

} // namespace quillo::metagame
