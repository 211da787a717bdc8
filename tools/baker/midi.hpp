#pragma once

#include <string_view>

namespace baker {

/// How long the score that abc2midi turned into this file lasts, final rests included, in seconds.
double lengthOfScore(std::string_view midi);

} // namespace baker
