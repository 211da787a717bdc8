#pragma once

#include "baker/sources.hpp"
#include "baker/xml.hpp"

namespace baker {

/// Reads an SVG and makes it self-contained: each file that it refers to becomes one of its
/// definitions. Left to itself, librsvg would refuse files in other folders, draw the rest without
/// the style sheet, and pass over a misspelt reference or class in silence.
xml::Document linkSvg(Sources& sources, const Path& file, const std::string& styleSheet);

} // namespace baker
