#include "scenes/entry/entry_scenes.hpp"

namespace quillo {

void defineSignUpScenes(App&) {}

} // namespace quillo
