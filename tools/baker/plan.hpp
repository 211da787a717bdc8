#pragma once

#include "baker/recipes.hpp"

namespace baker {

struct Recipe {
    Products (*bake)(Sources&, const Path&);

    /// Raise it when the recipe's results change: that alone rebakes what it made before.
    int version;
};

struct Job {
    Path source;
    Recipe recipe;

    /// Where the products go, without their endings: the source's own place and those of its copies.
    std::vector<std::string> assets;
};

/// Everything that an art folder asks for, the slowest kinds first. Throws when a file is of no
/// known kind or the list of copies is wrong.
std::vector<Job> planJobs(const Path& art);

} // namespace baker
