#pragma once

#include "engine/display/image.hpp"
#include "metagame/interaction/interaction_settings.hpp"

namespace quillo::metagame {

/// Two pictures in a group, of which one shows; `playAnim` swaps them.
class SimpleImageInteractionView : public engine::Group {
public:
    SimpleImageInteractionView(engine::Stage& stage, const InteractionRecord::Images& images);

    engine::Handle<engine::Image> idleImage;
    engine::Handle<engine::Image> tapImage;

    void playAnim();
};

/// A picture that changes with every tap, such as the conch.
class SimpleImageInteraction : public Interaction {
public:
    SimpleImageInteraction(const InteractionContext& context, engine::Group& parent,
                           const InteractionRecord& record);

    SimpleImageInteractionView& imageView() const { return static_cast<SimpleImageInteractionView&>(*view); }

    void onTouch(const engine::Touch& touch) override;
};

} // namespace quillo::metagame
