/*
 * Makes an activity on first request and returns that same object afterwards; an undefined key
 * gives null and stores nothing.
 */
#include "activities/common/activity.hpp"

namespace quillo {

Activity* Activities::load(const std::string& key) {
    if (const auto loaded = loaded_.find(key); loaded != loaded_.end())
        return loaded->second.get();
    const auto factory = factories_.find(key);
    if (factory == factories_.end())
        return nullptr;
    return loaded_.emplace(key, factory->second(app_)).first->second.get();
}

} // namespace quillo
