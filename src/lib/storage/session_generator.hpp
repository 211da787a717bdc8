#pragma once

#include "engine/core/random.hpp"
#include "engine/core/scheduler.hpp"
#include "engine/ports/system.hpp"

namespace quillo {

/// Makes the random keys that name an install or a session of play.
class SessionGenerator {
public:
    SessionGenerator(engine::System& system, const engine::Scheduler& scheduler, engine::Random& random)
        : system_(system), scheduler_(scheduler), random_(random) {}

    /// 16 letters and digits, both clocks, the end of the device id and the suffix, joined by "_".
    std::string randomKey(const std::optional<std::string>& suffix = std::nullopt);

    /// `length` letters and digits from the system's unpredictable source, as a password.
    std::string secureKey(std::size_t length);

    /// Whole seconds of the wall clock.
    double now() const;

    /// Whether a time that `now` gave is missing, in the future or more than 20 minutes old.
    bool isExpired(std::optional<double> time) const;

private:
    engine::System& system_;
    const engine::Scheduler& scheduler_;
    engine::Random& random_;
};

} // namespace quillo
