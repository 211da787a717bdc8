/*
 * Holds the building blocks that the sign-up steps share: the left panel, the form row, the
 * privacy label and the opening of the policy. Row and label only return descriptions, while Panel
 * builds its nodes at once because it has to measure them.
 */
#include "scenes/entry/sign_up_form.hpp"

#include "application/app_controller.hpp"
#include "application/scene_names.hpp"
#include "engine/display/text.hpp"
#include "scenes/common/popups.hpp"

namespace quillo {

namespace signUpLook {

void Panel::build(SceneView& scene, engine::Group& parent) const {
    using namespace view;
    const Lettering white{.font = fonts::heading, .size = 46, .color = engine::colors::white};
    const View parts{
        Image{.name = panel, .at = {390, 768}},
        Text{step.first, step.second, {panelCentre, 150}, {620, 0}, white},
        Text{title.first, title.second, {panelCentre, 300}, {650, 180}, {fonts::heading, 68, white.color}},
        Text{detail.first, detail.second, {panelCentre, 555}, {620, 290}, {fonts::bold, 34, white.color}},
        Image{.name = picture, .at = {panelCentre, 1110}},
    };
    Group{.name = panel + "Group", .edges = leftEdge, .children = parts}.build(scene, parent);

    // The explanation follows the title closely, whether that takes one line or two.
    auto* heading = parent.find<engine::Text>(title.first);
    // Both texts are looked up by name after the build, so each name must be unique under this
    // parent.
    auto* explanation = parent.find<engine::Text>(detail.first);
    // With a title whose content starts at 230 and is 160 high, top is 230 + 160 + 36 = 426. An
    // explanation starting at 410 then moves down by 16.
    const double top = heading->contentBounds().yMin + heading->textSize().height + 36;
    explanation->y += top - explanation->contentBounds().yMin;
}

view::Field Row::field() const {
    const view::Lettering typed{.font = fonts::bold, .size = 36, .color = inkLight};
    return {name, at, frame, icon, hint, size, offset, typed, typed.color};
}

view::Label privacyLabel(const std::string& key) {
    return {key, {.size = 30, .color = ink, .align = engine::Align::left}, {32, -2}, 416};
}

} // namespace signUpLook

void showPrivacyPolicy(AppController& navigation) {
    navigation.forwardAction(
        {.showOverlay = sceneNames::popWebDialog, .params = PopWebDialogParams{"privacy_policy.html"}});
}

} // namespace quillo
