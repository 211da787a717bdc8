#pragma once

#include "lib/rest/restua.hpp"

namespace quillo {

/// Asks once whether the family service answers.
class OnlineCheck {
public:
    explicit OnlineCheck(Restua& restua) : restua_(restua) {}

    /// The listener hears whether the reply was a success; a lost connection is a no.
    void check(std::function<void(bool)> listener);

private:
    Restua& restua_;
};

} // namespace quillo
