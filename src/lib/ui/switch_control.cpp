/*
 * Shows one of two layers, each holding the selected look of its own option and a tappable,
 * unselected look of the other. A finished touch on the latter swaps the layers, then calls the
 * listener, then reports the switch by name. `setSelected` only swaps them, so the initial choice
 * made in the constructor reaches neither the listener nor the report.
 */
#include "lib/ui/switch_control.hpp"

#include "lib/ui/ui_extensions.hpp"

namespace quillo {

using namespace engine;

SwitchControl::SwitchControl(Stage& stage, UiExtensions& ui, const SwitchOptions& options)
    : Group(stage),
      ui_(ui),
      listener_(options.listener),
      opt1Selected_(addLayer(options.option1, options.option2, Choice::opt2)),
      opt2Selected_(addLayer(options.option2, options.option1, Choice::opt1)) {
    setSelected(Choice::opt1);
}

void SwitchControl::setSelected(Choice choice) {
    opt1Selected_.isVisible = choice == Choice::opt1;
    opt2Selected_.isVisible = choice == Choice::opt2;
}

Group& SwitchControl::addLayer(const SwitchOptions::Option& shown, const SwitchOptions::Option& other,
                               Choice otherChoice) {
    auto& layer = add<Group>();
    Node& tappable = addLook(layer, other.unselected);
    tappable.name = otherChoice == Choice::opt1 ? "opt1" : "opt2"; // Named by the option it selects.
    scope().on(tappable.touch, [this, otherChoice](const Touch& touch) { choose(otherChoice, touch); });
    addLook(layer, shown.selected);
    return layer;
}

Node& SwitchControl::addLook(Group& layer, const SwitchOptions::Look& look) {
    auto& back = layer.add<Image>(look.back.img);
    back.moveTo(look.back.at);
    layer.add<Image>(look.icon.img).moveTo(look.icon.at);
    return back;
}

void SwitchControl::choose(Choice choice, const Touch& touch) {
    if (touch.phase != TouchPhase::ended)
        return;
    // Comes before the listener, so that the listener finds the layers already swapped.
    setSelected(choice);
    if (listener_)
        listener_(touch);
    ui_.report(name, ScreenInteraction::Kind::twoWaySwitch);
}

} // namespace quillo
