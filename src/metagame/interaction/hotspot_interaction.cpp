/*
 * Builds a two-state spine marker and switches it by polling. Each `update` compares the framing
 * test with `state`, and only a difference starts an animation, so a steady view never restarts
 * one. The constructor leaves the rig well into its deactivate animation, which matches the
 * initial `state`.
 */
#include "metagame/interaction/hotspot_interaction.hpp"

#include "lib/utils/asset_folders.hpp"

namespace quillo::metagame {

namespace {

const std::string activate = "activate";
const std::string deactivate = "deactivate";

} // namespace

HotspotInteraction::HotspotInteraction(const InteractionContext& context, engine::Group& parent,
                                       double framedWidth, const std::vector<HitRegion>& hitRegions)
    : Interaction(context, framedWidth) {
    const std::string folder = assets::spinesDir + "hotspotThought";
    // Both directions blend over 100 ms, so a marker that reverses midway does not jump to its new
    // pose.
    const SpineRig rig{.spine = folder + "/skeleton.json",
                       .atlas = folder + "/skeleton.atlas",
                       .imageSheetDir = folder,
                       .scale = 1,
                       .mixes = {{activate, deactivate, mixTime}, {deactivate, activate, mixTime}}};
    auto& made = parent.add<SimpleSpineInteractionView>(context.app, "hotspotInteractionView", rig);
    view = made;
    createHitRegions(made, hitRegions);
    made.playAnim(deactivate, false);
    // It begins where the shrinking ends, or every bubble would flash as the hub is built.
    if (made.spineView)
        made.spineView->animationState.advance(std::chrono::seconds(10));
}

void HotspotInteraction::update() {
    // `spineInteractionView` dereferences the handle unchecked, so this test has to come before
    // any use of it.
    if (!view)
        return;
    const bool framed = isFramedOnScreen();
    if (framed && state == State::deactivated) {
        state = State::activated;
        spineInteractionView().playAnim(activate, false);
    } else if (!framed && state == State::activated) {
        state = State::deactivated;
        spineInteractionView().playAnim(deactivate, false);
    }
}

void HotspotInteraction::enableAnimation(bool flag) {
    if (view)
        spineInteractionView().enableAnimation(flag);
}

} // namespace quillo::metagame
