#pragma once

#include "service/router.hpp"

namespace service {

/// What the game asks of a host before anyone signs in: whether it is there, and the splits it runs.
void addAppRoutes(Router& router);

} // namespace service
