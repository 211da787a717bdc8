/*
 * Describes a film as plain data: one animation and one soundtrack, shared by a list of pictures
 * that differ in file, size and view.
 */
#pragma once

#include "baker/sources.hpp"
#include "engine/core/geometry.hpp"
#include "engine/ports/bitmap.hpp"

namespace baker {

/// What a film.json says.
struct Screenplay {
    struct Output {
        std::string file;
        engine::PixelSize size;
        engine::Bounds view; ///< In the rig's coordinates.
    };

    std::string animation;
    // Already resolved, so relative to the art folder.
    Path soundtrack;
    int framesPerSecond = 0;
    std::vector<Output> outputs;
};

inline constexpr auto screenplayName = "film.json";

Screenplay readScreenplay(Sources& sources, const Path& folder);

} // namespace baker
