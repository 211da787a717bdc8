#pragma once

#include "engine/skeleton/skeleton_data.hpp"

#include <memory>

namespace engine {

/// How long one animation of a rig takes to blend into another. Without an entry the change is a cut.
class MixTable {
public:
    explicit MixTable(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

    /// False when the rig lacks either animation.
    bool setMix(std::string_view from, std::string_view to, Duration time);

    Duration between(const Animation& from, const Animation& to) const;

private:
    std::shared_ptr<const SkeletonData> data_;
    std::map<std::pair<const Animation*, const Animation*>, Duration> times_;
};

} // namespace engine
