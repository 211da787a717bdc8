#include "scenes/common/popups.hpp"

namespace quillo {

void definePopups(App&) {}
void defineWebDialog(App&) {}

} // namespace quillo
