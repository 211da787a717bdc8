/*
 * Turns an interaction id into a live object. It looks the id up in the shared settings, settles
 * which hit regions apply, and constructs the class that matches the record's type.
 */
#include "metagame/interaction/interaction_factory.hpp"

#include "application/app.hpp"
#include "metagame/interaction/emotional_spine_interaction.hpp"
#include "metagame/interaction/hotspot_interaction.hpp"
#include "metagame/interaction/norman_interaction.hpp"
#include "metagame/interaction/pitchy_interaction.hpp"
#include "metagame/interaction/simple_image_interaction.hpp"
#include "metagame/interaction/simple_moving_interaction.hpp"

namespace quillo::metagame {

std::unique_ptr<Interaction> createInteraction(const InteractionContext& context, const std::string& id,
                                               const InteractionEntry& entry, engine::Group& parent) {
    if (id.empty())
        return nullptr;
    const auto& settings = interactionSettings();
    const auto found = settings.find(id);
    if (found == settings.end()) {
        context.app.logger.print("interaction", "Could not find interaction settings for id", id);
        return nullptr;
    }
    const InteractionRecord& record = found->second;
    // A list given by the entry replaces the record's regions outright and is not merged with
    // them; an empty list counts as given and means no regions. The reference points into `entry`
    // or the static settings, so nothing is copied here.
    const std::vector<HitRegion>& regions = entry.hitRegions ? *entry.hitRegions : record.hitRegions;

    using Type = InteractionType;
    switch (record.type) {
    case Type::simpleSpine: return std::make_unique<SimpleSpineInteraction>(context, parent, record, regions);
    case Type::emotionalSpine:
        return std::make_unique<EmotionalSpineInteraction>(context, parent, record, regions);
    case Type::hotspot:
        // Only the margin is taken from the record: the constructor builds its own rig, so new
        // skeleton paths or another scale in the record would not change the marker.
        return std::make_unique<HotspotInteraction>(context, parent, record.framedWidth, regions);
    // The conch keeps its own regions whatever the layout says.
    case Type::simpleImage: return std::make_unique<SimpleImageInteraction>(context, parent, record);
    // No regions are passed, as the drifting picture listens for touches itself.
    case Type::simpleMoving: return std::make_unique<SimpleMovingInteraction>(context, parent, record);
    case Type::norman: return std::make_unique<NormanInteraction>(context, parent, record, regions);
    case Type::pitchy: return std::make_unique<PitchyInteraction>(context, parent, record, regions);
    }
    // Each case returns, so this is reached only by a value that matches no enumerator.
    context.app.logger.print("interaction", "Bad interaction type", static_cast<int>(record.type));
    return nullptr;
}

} // namespace quillo::metagame
