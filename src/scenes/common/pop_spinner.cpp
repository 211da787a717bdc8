#include "scenes/common/pop_spinner.hpp"

#include "application/app.hpp"

namespace quillo {

using namespace engine;

view::View popSpinnerView() {
    using namespace view;
    // The spinner sits on the face of its square, which stands on a 14-high edge.
    return {Image{"fade"}, Image{"popup_loading"}, Image{.name = "spinner", .at = {1024, 761}}};
}

void PopSpinnerController::postShow(const SceneEvent& event) {
    if (event.phase != Phase::will)
        return;
    rotationTrans_.cancel();
    rotationTrans_ =
        scope.animate(object("spinner"), {.rotation = 720, .time = turnTime, .iterations = forever});
}

void PopSpinnerController::postHide(const SceneEvent& event) {
    if (event.phase == Phase::did)
        rotationTrans_.cancel();
}

} // namespace quillo
