/*
 * Drives a screen's controller through the life of its view. Creation builds the listed objects
 * between two hooks, showing reports the screen to the navigation, and defineScreen ties views to
 * one lasting controller.
 */
#include "application/scene_view.hpp"

#include "application/app.hpp"
#include "lib/utils/asset_folders.hpp"

namespace quillo {

using engine::SceneEvent;

std::string SceneView::imagePath(const std::string& image) const {
    return assets::imgDir + viewName() + '/' + image + ".png";
}

void SceneView::create(const SceneEvent& event) {
    // Set before the hooks, so that preCreate can already reach the view.
    controller_->scene = *this;
    controller_->preCreate(event);
    // Buttons and touchable images throw here if their action is undefined, so actions belong in
    // the controller's constructor or preCreate. Objects can be found by name only from postCreate
    // on.
    view::build(view_, *this, *this);
    controller_->postCreate(event);
}

void SceneView::show(const SceneEvent& event) {
    controller_->preShow(event);
    if (!isShown()) // The hook has gone elsewhere; this screen must not enter the history after that one.
        return;
    // The hooks hear both phases, but the navigation is told only once, at the second.
    if (event.phase == engine::Phase::did)
        app_.appController.forwardAction({.targetScene = sceneName()});
    controller_->postShow(event);
}

void SceneView::hide(const SceneEvent& event) {
    controller_->preHide(event);
    controller_->postHide(event);
}

void SceneView::destroy(const SceneEvent& event) {
    controller_->preDestroy(event);
    controller_->postDestroy(event);
}

void defineScreen(App& app, const std::string& sceneName, view::View view,
                  std::function<std::shared_ptr<SceneController>()> makeController) {
    app.engine.scenes.define(
        sceneName,
        [&app, view = std::move(view), makeController = std::move(makeController),
         controller = std::shared_ptr<SceneController>()](engine::Group& layer) mutable -> engine::Scene& {
            // Made with the first view and kept in this closure, so later views get the same
            // controller along with a fresh copy of the element list.
            if (!controller)
                controller = makeController();
            return layer.add<SceneView>(app, view, controller);
        });
}

} // namespace quillo
