#pragma once

#include "baker/image.hpp"
#include "baker/sources.hpp"

namespace baker {

/// The picture of each part of a rig, by name.
using Parts = std::map<std::string, Image>;

struct DrawnRig {
    Parts parts;

    /// The text of skeleton.json: the rig, and where its parts lie.
    std::string skeleton;
};

/// Renders and trims the parts of the rig in a folder, at `zoom` times its own density. Throws when
/// the game could not read the rig.
DrawnRig drawRig(Sources& sources, const Path& folder, double zoom = 1);

} // namespace baker
