#pragma once

#include "engine/core/scope.hpp"

namespace quillo {

class Logger;

/// After a delay, watches the frames for a while and logs how long they took, on the channel "profiler".
void runProfiler(engine::Scope& scope, engine::Scheduler& scheduler, Logger& logger);

} // namespace quillo
