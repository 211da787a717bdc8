#pragma once

#include "baker/samples.hpp"

namespace baker {

std::string encodeWav(const Samples& samples);

/// It decodes to exactly as many samples. One that `loops` closes without a tick.
std::string encodeMp3(const Samples& samples, bool loops);

} // namespace baker
