/*
 * Poses a drawn rig and paints it with Cairo. The skeleton supplies the parts to show, with their
 * transforms and colours, and the pictures are looked up by part name. A skin or pose set here
 * stays in the skeleton until replaced, and draw paints whatever state it finds.
 */
#include "baker/puppet.hpp"

#include "engine/skeleton/skeleton_reader.hpp"

namespace baker {

namespace {

// Lists the names that do exist, so that a misspelt one is easy to correct.
std::runtime_error unknown(const std::string& what, const std::string& name, const auto& known) {
    std::string text = "no " + what + " \"" + name + "\"; the rig has:";
    for (const auto& each : known)
        text += " " + each.name;
    return std::runtime_error(text);
}

void drawImage(cairo_t* canvas, const Image& image, const engine::Transform& placement, double opacity) {
    const auto [x, y, origin] = placement;
    const cairo_matrix_t matrix{x.x, x.y, y.x, y.y, origin.x, origin.y};
    cairo_save(canvas);
    cairo_transform(canvas, &matrix);
    cairo_set_source_surface(canvas, image.surface(), 0, 0);
    cairo_paint_with_alpha(canvas, opacity);
    cairo_restore(canvas);
}

/// Cairo gives up for good on a part that is scaled to nothing, or nearly so.
bool isFlat(const engine::Transform& transform) {
    const auto inverse = transform.inverse();
    // An inverse that enlarges more than 100 times means the part is shrunk below a hundredth in
    // some direction.
    return !inverse || inverse->largestScale() > 100;
}

} // namespace

Puppet::Puppet(DrawnRig rig) : skeleton_(engine::readSkeleton(rig.skeleton)), parts_(std::move(rig.parts)) {}

const engine::Animation& Puppet::animation(const std::string& name) const {
    if (const engine::Animation* found = data().findAnimation(name))
        return *found;
    throw unknown("animation", name, data().animations);
}

void Puppet::wear(const std::string& skin) {
    if (!skeleton_.setSkin(skin))
        throw unknown("skin", skin, data().skins);
}

void Puppet::pose(const engine::Animation& animation, engine::Duration time) {
    // Starting from a fresh copy of the setup pose keeps anything of the previous pose from
    // lingering where the animation sets nothing.
    engine::Pose pose = data().setupPose;
    animation.apply(time, pose);
    skeleton_.setPose(pose);
}

void Puppet::draw(cairo_t* canvas) const {
    skeleton_.forEachPart([&](const engine::ShownPart& shown) {
        if (isFlat(shown.transform))
            return;
        const auto& [name, area] = data().parts[shown.part];
        const Image& image = parts_.at(name);
        // Units to a pixel: an area 50 units wide drawn with 100 pixels gives 0.5. The placement
        // first scales the picture into its area and then applies the part's own transform.
        const engine::Vec2 pixelSize{area.width() / image.size().width, area.height() / image.size().height};
        const auto placement = shown.transform * engine::Transform::of({area.xMin, area.yMin}, 0, pixelSize);
        // Plain white changes no colour, so the tinted copy is spared. Opacity is left to the
        // painting in both cases, as tinting ignores alpha.
        if (shown.color == engine::colors::white.faded(shown.color.a))
            drawImage(canvas, image, placement, shown.color.a);
        else
            drawImage(canvas, image.tinted(shown.color), placement, shown.color.a);
    });
    // An error sticks to a Cairo context, so one check after all parts catches a failure in any of
    // them.
    if (const cairo_status_t status = cairo_status(canvas))
        throw std::runtime_error(cairo_status_to_string(status));
}

} // namespace baker
