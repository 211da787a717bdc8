/*
 * Sends one GET request and passes on only the success flag of its result, so the listener cannot
 * tell why a check failed.
 */
#include "lib/rest/online_check.hpp"

namespace quillo {

void OnlineCheck::check(std::function<void(bool)> listener) {
    restua_.get(restua_.defaultSite + "/online" + std::string(Restua::urlSuffix),
                [listener = std::move(listener)](const RestResult& result) { listener(result.success); });
}

} // namespace quillo
