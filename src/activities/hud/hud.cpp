#include "activities/hud/hud.hpp"

#include "application/app.hpp"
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
    const int whole = static_cast<int>(std::max(0.0, seconds));
    char text[32];
    std::snprintf(text, sizeof text, "%01d:%02d", whole / 60, whole % 60);
    return text;
}

engine::Text& debugText(App& app, engine::Group& parent, const std::string& text, double x) {
    return app.ui.newText(parent, {.text = text,
                                   .at = {x * contentWidth, 0.035 * contentWidth},
                                   .fontSize = debugFontSize,
                                   .align = engine::Align::center,
                                   .color = engine::colors::black});
}

void debugButton(App& app, engine::Group& parent, const std::string& id, const std::string& label, double x,
                 const std::function<void(const HudButtonEvent&)>& onButtonEvent) {
    const engine::Vec2 at{x * contentWidth, 0.035 * contentWidth};
    const engine::Size size{0.08 * contentWidth, 0.05 * contentWidth};
    auto& button =
        app.ui.newButton(parent, {.id = id, .at = at, .look = {debugButtonImage, debugButtonImage, size}});
    button.name = id;
    auto& caption = app.ui.newText(button, {.text = label,
                                            .fontSize = debugFontSize,
                                            .align = engine::Align::center,
                                            .color = engine::colors::white});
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

DebugHud::DebugHud(engine::Stage& stage, App& app,
                   const std::function<void(const HudButtonEvent&)>& onButtonEvent)
    : Group(stage),
      clock_(debugText(app, *this, "0:00", 0.35)),
      level_(debugText(app, *this, "Level 1", (0.47 + 0.65) / 2)),
      trial_(debugText(app, *this, "Trial 1", (0.77 + 0.95) / 2)) {
    clock_.isVisible = false;
    debugButton(app, *this, "prevLevel", "Prev", 0.47, onButtonEvent);
    debugButton(app, *this, "nextLevel", "Next", 0.65, onButtonEvent);
    debugButton(app, *this, "prevTrial", "Prev", 0.77, onButtonEvent);
    debugButton(app, *this, "nextTrial", "Next", 0.95, onButtonEvent);
}

void DebugHud::setTrial(int level, int trial) {
    level_.setText("Level " + std::to_string(level));
    trial_.setText("Trial " + std::to_string(trial));
}

void DebugHud::setTimer(double elapsedSeconds, double limitSeconds) {
    clock_.setText(minutesAndSeconds(elapsedSeconds) + " / " + minutesAndSeconds(limitSeconds));
    clock_.tint = limitSeconds < elapsedSeconds ? engine::Color{1, 0, 0} : engine::colors::black;
    clock_.isVisible = true;
}

HudView::HudView(engine::Stage& stage, App& app,
                 const std::function<void(const HudButtonEvent&)>& onButtonEvent, bool debug)
    : Group(stage),
      backButton(
          app.ui.newButton(*this, {.id = "back",
                                   .at = {100, 100},
                                   .look = {backButtonImage, backButtonImage, engine::Size{100, 100}}})) {
    backButton.name = "back";
    app.ui.positionRelative(backButton, {.left = true});
    backButton.scope().on(backButton.released, [onButtonEvent](const engine::Touch& touch) {
        onButtonEvent({"back", touch.phase});
    });
    if (debug)
        debugHud = add<DebugHud>(app, onButtonEvent);
}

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

Hud::Hud(App& app, engine::Group& parent, OnButton onButton) : onButton_(std::move(onButton)) {
    view = parent.add<HudView>(
        app, [this](const HudButtonEvent& event) { onButtonEvent(event); }, app.settings().debugHud);
    enableBackButton(true);
}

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
    if (!view)
        return;
    if (view->debugHud)
        view->debugHud->remove();
    view->remove();
    view = {};
}

} // namespace quillo
