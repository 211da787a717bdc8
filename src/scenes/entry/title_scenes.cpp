/*
 * Registers the title screen and two popups, the kid picker and the math gate, each as a
 * controller type under its scene name with its view.
 */
#include "application/scene_names.hpp"
#include "application/scene_view.hpp"
#include "scenes/entry/entry_scenes.hpp"
#include "scenes/entry/pop_kid_picker.hpp"
#include "scenes/entry/pop_math_gate.hpp"
#include "scenes/entry/scene_title.hpp"

namespace quillo {

void defineTitleScenes(App& app) {
    defineScreen<SceneTitleController>(app, sceneNames::title, sceneTitleView());
    defineScreen<PopKidPickerController>(app, sceneNames::popKidPicker, popKidPickerView());
    defineScreen<PopMathGateController>(app, sceneNames::popMathGate, popMathGateView());
}

} // namespace quillo
