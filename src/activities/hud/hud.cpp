/*
 * Builds the buttons and readouts shown over a game and passes presses on by id. A press travels
 * from a button's `released` hook, through the callback given to the view, to
 * `Hud::onButtonEvent`, which filters it by phase before calling the owner. Level, trial and time
 * go the other way, from `Hud` through `HudView` to the debug bar, and stop quietly where the view
 * or the bar is absent. The parent group holds the view, while `Hud` keeps a handle and takes the
 * view down.
 */
#include "activities/hud/hud.hpp"

#include "engine/display/screen.hpp"
#include "lib/ui/ui_extensions.hpp"
#include "lib/utils/asset_folders.hpp"

#include <cmath>
#include <cstdio>

namespace quillo {

namespace {

using engine::Screen;

constexpr double contentWidth = Screen::content.width;
const std::string backButtonImage = assets::imgDir + "backButtonActivity.png";
const std::string debugButtonImage = assets::imgDir + "red.png";
constexpr double debugFontSize = 36;

/// "1:15" of 75 seconds.
std::string minutesAndSeconds(double seconds) {
    // Fractions are cut off and negative times count as zero, so 75.9 gives "1:15" and -3 gives
    // "0:00". Minutes don't roll over into hours: 3600 gives "60:00".
    const int whole = static_cast<int>(std::max(0.0, seconds));
    char text[32];
    std::snprintf(text, sizeof text, "%01d:%02d", whole / 60, whole % 60);
    return text;
}

// `x` is a fraction of the content width. The height down the screen is scaled by the width too,
// here and in `debugButton`, which keeps captions and buttons on one line.
engine::Text& debugText(UiExtensions& ui, engine::Group& parent, const std::string& text, double x) {
    return ui.newText(parent, {.text = text,
                               .at = {x * contentWidth, 0.035 * contentWidth},
                               .fontSize = debugFontSize,
                               .align = engine::Align::center,
                               .color = engine::colors::black});
}

void debugButton(UiExtensions& ui, engine::Group& parent, const std::string& id, const std::string& label,
                 double x, const std::function<void(const HudButtonEvent&)>& onButtonEvent) {
    const engine::Vec2 at{x * contentWidth, 0.035 * contentWidth};
    const engine::Size size{0.08 * contentWidth, 0.05 * contentWidth};
    auto& button =
        ui.newButton(parent, {.id = id, .at = at, .look = {debugButtonImage, debugButtonImage, size}});
    button.name = id;
    auto& caption = ui.newText(button, {.text = label,
                                        .fontSize = debugFontSize,
                                        .align = engine::Align::center,
                                        .color = engine::colors::white});
    // The id and callback are copied into the listener because it outlives this call. The phase is
    // passed on unfiltered.
    button.scope().on(button.released, [id, onButtonEvent](const engine::Touch& touch) {
        onButtonEvent({id, touch.phase});
    });
    // The label darkens while the button is held.
    button.scope().on(button.touch, [&caption](const engine::Touch& touch) {
        if (touch.phase == engine::TouchPhase::began)
            caption.tint = engine::Color{0, 0, 0, 0.5};
        else if (touch.isOver())
            caption.tint = engine::colors::white;
        return false;
    });
}

} // namespace

// The level and trial texts sit midway between their Prev and Next buttons, at 0.56 and 0.86 of
// the width, so moving a button means changing these sums as well. The clock stays hidden until
// the first `setTimer`, so a game without a time limit shows none.
DebugHud::DebugHud(engine::Stage& stage, UiExtensions& ui,
                   const std::function<void(const HudButtonEvent&)>& onButtonEvent)
    : Group(stage),
      clock_(debugText(ui, *this, "0:00", 0.35)),
      level_(debugText(ui, *this, "Level 1", (0.47 + 0.65) / 2)),
      trial_(debugText(ui, *this, "Trial 1", (0.77 + 0.95) / 2)) {
    clock_.isVisible = false;
    debugButton(ui, *this, "prevLevel", "Prev", 0.47, onButtonEvent);
    debugButton(ui, *this, "nextLevel", "Next", 0.65, onButtonEvent);
    debugButton(ui, *this, "prevTrial", "Prev", 0.77, onButtonEvent);
    debugButton(ui, *this, "nextTrial", "Next", 0.95, onButtonEvent);
}

void DebugHud::setTrial(int level, int trial) {
    level_.setText("Level " + std::to_string(level));
    trial_.setText("Trial " + std::to_string(trial));
}

void DebugHud::setTimer(double elapsedSeconds, double limitSeconds) {
    clock_.setText(minutesAndSeconds(elapsedSeconds) + " / " + minutesAndSeconds(limitSeconds));
    // Red only once the limit is passed: 75 of 75 seconds is still black, 76 is red.
    clock_.tint = limitSeconds < elapsedSeconds ? engine::Color{1, 0, 0} : engine::colors::black;
    clock_.isVisible = true;
}

HudView::HudView(engine::Stage& stage, UiExtensions& ui,
                 const std::function<void(const HudButtonEvent&)>& onButtonEvent, bool debug)
    : Group(stage),
      backButton(ui.newButton(*this, {.id = "back",
                                      .at = {100, 100},
                                      .look = {backButtonImage, backButtonImage, engine::Size{100, 100}}})) {
    backButton.name = "back";
    ui.positionRelative(backButton, {.left = true});
    backButton.scope().on(backButton.released, [onButtonEvent](const engine::Touch& touch) {
        onButtonEvent({"back", touch.phase});
    });
    // Without `debug` the handle stays empty, which is why the setters below test it first.
    if (debug)
        debugHud = add<DebugHud>(ui, onButtonEvent);
}

// Touches the back button only; the debug bar stays as it is.
void HudView::enableBackButton(bool enabled) {
    backButton.isVisible = enabled;
}

void HudView::setTrial(int level, int trial) {
    if (debugHud)
        debugHud->setTrial(level, trial);
}

void HudView::setTimer(double elapsedSeconds, double limitSeconds) {
    if (debugHud)
        debugHud->setTimer(elapsedSeconds, limitSeconds);
}

// The view's callback captures `this`, so the view must not outlive this object. That is why the
// destructor runs `destroy()` and copying is ruled out.
Hud::Hud(UiExtensions& ui, engine::Group& parent, bool debug, OnButton onButton)
    : onButton_(std::move(onButton)) {
    view = parent.add<HudView>(
        ui, [this](const HudButtonEvent& event) { onButtonEvent(event); }, debug);
    enableBackButton(true);
}

// Only a touch that ended counts as a press; one that was cancelled is dropped. With no `onButton`
// given, presses go nowhere.
void Hud::onButtonEvent(const HudButtonEvent& event) const {
    if (event.phase == engine::TouchPhase::ended && onButton_)
        onButton_(event.id);
}

void Hud::enableBackButton(bool enabled) {
    if (view)
        view->enableBackButton(enabled);
}

void Hud::setTrial(int level, int trial) {
    if (view)
        view->setTrial(level, trial);
}

void Hud::setTimer(double elapsedSeconds, double limitSeconds) {
    if (view)
        view->setTimer(elapsedSeconds, limitSeconds);
}

void Hud::destroy() {
    // Lets an owner call this early, since the destructor calls it again. Emptying the handle at
    // the end also turns the setters above into no-ops.
    if (!view)
        return;
    if (view->debugHud)
        view->debugHud->remove();
    view->remove();
    view = {};
}

} // namespace quillo
