#include "scenes/entry/entry_scenes.hpp"

namespace quillo {

void defineSignInScenes(App&) {}

} // namespace quillo
