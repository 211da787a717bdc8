/*
 * Stacks two pictures and flips the visibility of both on a tap; the flags themselves are the only
 * state.
 */
#include "metagame/interaction/simple_image_interaction.hpp"

namespace quillo::metagame {

SimpleImageInteractionView::SimpleImageInteractionView(engine::Stage& stage,
                                                       const InteractionRecord::Images& images)
    : Group(stage) {
    idleImage = add<engine::Image>(images.idle);
    auto& tap = add<engine::Image>(images.tap);
    // The two must start out opposite: `playAnim` inverts each flag, so equal ones would show both
    // pictures or neither from then on.
    tap.isVisible = false;
    tapImage = tap;
}

void SimpleImageInteractionView::playAnim() {
    // The list copies the handles, not the images, so the change reaches the displayed pictures.
    for (const auto& image : {idleImage, tapImage})
        if (image)
            image->isVisible = !image->isVisible;
}

SimpleImageInteraction::SimpleImageInteraction(const InteractionContext& context, engine::Group& parent,
                                               const InteractionRecord& record)
    : Interaction(context) {
    auto& made = parent.add<SimpleImageInteractionView>(record.images);
    view = made;
    createHitRegions(made, record.hitRegions);
}

void SimpleImageInteraction::onTouch(const engine::Touch& touch) {
    if (isTap(touch))
        imageView().playAnim();
}

} // namespace quillo::metagame
