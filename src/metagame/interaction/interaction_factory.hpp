#pragma once

#include "metagame/interaction/interaction_settings.hpp"

#include <memory>

namespace quillo::metagame {

/// What a layout entry of type "interaction" may say of the interaction.
struct InteractionEntry {
    std::optional<std::vector<HitRegion>> hitRegions; ///< In place of the record's.
};

/// Makes the interaction of a record, with its view in `parent`. Null, and a line on the channel
/// "interaction", for an id that no record has; null and nothing said for no id.
std::unique_ptr<Interaction> createInteraction(const InteractionContext& context, const std::string& id,
                                               const InteractionEntry& entry, engine::Group& parent);

} // namespace quillo::metagame
