/*
 * Stores blend times under the addresses of the rig's two animations, in that order, so a time for
 * A to B sets none for B to A.
 */
#include "engine/skeleton/mix_table.hpp"

namespace engine {

bool MixTable::setMix(std::string_view from, std::string_view to, Duration time) {
    const std::pair both{data_->findAnimation(from), data_->findAnimation(to)};
    if (!both.first || !both.second)
        return false;
    times_[both] = time;
    return true;
}

Duration MixTable::between(const Animation& from, const Animation& to) const {
    const auto found = times_.find({&from, &to});
    return found == times_.end() ? 0ms : found->second;
}

} // namespace engine
