/*
 * Holds the touch and framing rules that the hub's interactions share. Hit regions are child
 * images of a group, so they move and flip with it, and each passes its touches to the virtual
 * `onTouch`.
 */
#include "metagame/interaction/interaction.hpp"

#include "application/app.hpp"
#include "engine/display/image.hpp"
#include "engine/display/screen.hpp"
#include "lib/utils/asset_folders.hpp"

#include <cmath>

namespace quillo::metagame {

bool Interaction::isValidTouch(const engine::Touch* touch) {
    return touch && std::abs(touch->position.x - touch->start.x) <= tapTolerance;
}

bool Interaction::isFramedOnScreen() const {
    if (framedWidth == 0)
        return true;
    if (!view)
        return false;
    const double x = view->localToContent({0, 0}).x;
    // Both ends count: with a margin of 200 and a content width of 1000, an x from 200 to 800
    // passes.
    return x >= framedWidth && x <= engine::Screen::content.width - framedWidth;
}

void Interaction::createHitRegions(engine::Group& group, const std::vector<HitRegion>& regions) {
    const bool visible = context.app.settings().debugInteractions;
    for (const HitRegion& region : regions) {
        auto& image = group.add<engine::Image>(assets::imgDir + (visible ? "red.png" : "transparent.png"),
                                               engine::Size{region.width, region.height});
        image.moveTo({region.x, region.y});
        if (visible)
            image.tint = {1, 0, 0, 0.2};
        // The lambda keeps a bare `this`, so the interaction must be alive whenever a region can
        // still be touched.
        image.scope().on(image.touch, [this](const engine::Touch& touch) { onTouch(touch); });
    }
}

const std::string& Interaction::objectId() const {
    static const std::string none;
    return none;
}

} // namespace quillo::metagame
