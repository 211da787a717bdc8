#include "scenes/entry/entry_scenes.hpp"

namespace quillo {

void defineTitleScenes(App&) {}

} // namespace quillo
