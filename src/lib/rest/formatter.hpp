#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace quillo {

class Vocalith;

/// Turns what the service refused into texts for people.
class Formatter {
public:
    explicit Formatter(const Vocalith& vocalith) : vocalith_(vocalith) {}

    /// A line for each key of the record, in the group "remoteError", each only once; "ERROR" for none.
    std::string errors(const nlohmann::json* errorHash) const;
    std::string errors(const nlohmann::json& errorHash) const { return errors(&errorHash); }

    /// The text of each key in the group, each followed by a line break.
    std::string localizedErrorsForGroup(const std::vector<std::string>& keys, std::string_view group) const;

private:
    const Vocalith& vocalith_;
};

} // namespace quillo
