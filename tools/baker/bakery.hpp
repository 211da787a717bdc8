#pragma once

#include "baker/files.hpp"

#include <vector>

namespace baker {

struct Outcome {
    /// The sources that had changed, in alphabetical order.
    std::vector<std::string> baked;

    /// Each begins with the name of the file at fault, within the art folder.
    std::vector<std::string> errors;
};

/// Brings the assets up to date with the art, on all cores. A broken source holds up no other.
Outcome bake(const Path& artFolder, const Path& assetFolder);

} // namespace baker
