/*
 * Lays out a help bubble from one FieldHelp record and closes it when a touch ends. The view takes
 * its positions and text from the record, so the three bubbles share one layout and one
 * controller. Once the scene has shown, the controller adds a full-size touch layer, whose
 * listener removes first the layer and then the overlay.
 */
#include "scenes/entry/pop_field_help.hpp"

#include "application/app.hpp"
#include "engine/display/shapes.hpp"

namespace quillo {

using namespace engine;

namespace fieldHelp {
const FieldHelp email{"txtEmailDetail", "emailDetail", {1470, 661.5}, {1453.5, 681}, {1921, 465}};
const FieldHelp parentAge{"txtParentAgeDetail", "parentAgeDetail", {1470, 396}, {1453.5, 414}, {1921, 592}};
const FieldHelp birthdate{"txtChildAgeDetail", "childAgeDetail", {1470, 655.5}, {1453.5, 674}, {1752, 452}};
} // namespace fieldHelp

view::View popFieldHelpView(const FieldHelp& help) {
    using namespace view;
    return {
        Image{.name = "detailBox", .at = help.box},
        Image{.name = "detailCaret", .at = help.caret},
        Text{help.text, help.key, help.textCentre, {825, 0}, {fonts::bold, 42, colors::white, Align::left}},
    };
}

void PopFieldHelpController::postShow(const SceneEvent& event) {
    if (event.phase != Phase::did)
        return;
    // Invisible, but above everything else of the bubble, so that a touch anywhere closes it.
    const Size size{app.engine.stage.screen().visible().width(), Screen::content.height};
    auto& layer = sceneGroup().add<Rect>(size, colors::white);
    layer.name = "bg";
    layer.alpha = 0.01;
    layer.moveTo(Screen::centre);
    layer.scope().on(layer.touch, [this](const Touch& touch) { return tapToDismiss(touch); });
}

bool PopFieldHelpController::tapToDismiss(const Touch& touch) {
    if (touch.phase != TouchPhase::ended)
        return true;
    app.logger.print("zup", "tapToDismiss");
    // Each finished show adds a layer of this name, so the old one goes before the overlay closes;
    // a later show then starts with one "bg".
    object("bg").remove();
    app.appController.backAction({.removeOverlay = true});
    return true;
}

} // namespace quillo
