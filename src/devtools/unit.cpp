#include "devtools/unit.hpp"

#include "application/app.hpp"

namespace quillo::devtools {

void Unit::localize() {
    Vocalith& vocalith = app_.appDelegate.vocalith;
    const std::string current = vocalith.locale();
    vocalith.init("xx"); // No file: English stands in.
    vocalith.init(current);
}

} // namespace quillo::devtools
