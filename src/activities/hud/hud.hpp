#pragma once

#include "engine/display/group.hpp"
#include "engine/display/text.hpp"
#include "engine/widgets/button.hpp"

#include <functional>

namespace quillo {

class UiExtensions;

/// A press on one of the HUD's buttons, by its id: "back", "prevLevel", "nextLevel", "prevTrial",
/// "nextTrial".
struct HudButtonEvent {
    std::string id;
    engine::TouchPhase phase = engine::TouchPhase::ended;
};

/// The testers' bar along the top: a clock, and steps through levels and trials.
class DebugHud : public engine::Group {
public:
    DebugHud(engine::Stage& stage, UiExtensions& ui,
             const std::function<void(const HudButtonEvent&)>& onButtonEvent);

    void setTrial(int level, int trial);
    void setTimer(double elapsedSeconds, double limitSeconds);

private:
    engine::Text& clock_;
    engine::Text& level_;
    engine::Text& trial_;
};

/// The back button over a game, and the debug bar when the setting `debugHud` is on.
class HudView : public engine::Group {
public:
    HudView(engine::Stage& stage, UiExtensions& ui,
            const std::function<void(const HudButtonEvent&)>& onButtonEvent, bool debug);

    void enableBackButton(bool enabled);
    void setTrial(int level, int trial);
    void setTimer(double elapsedSeconds, double limitSeconds);

    engine::Button& backButton;
    engine::Handle<DebugHud> debugHud;
};

/// What every game shows over its play. It knows nothing of the game: it only says which button was pressed.
class Hud {
public:
    using OnButton = std::function<void(const std::string& id)>;

    /// The view goes into `parent`; `debug` adds the testers' bar.
    Hud(UiExtensions& ui, engine::Group& parent, bool debug, OnButton onButton = {});
    ~Hud() { destroy(); }
    Hud(const Hud&) = delete;
    Hud& operator=(const Hud&) = delete;

    void onButtonEvent(const HudButtonEvent& event) const;
    void enableBackButton(bool enabled);
    void setTrial(int level, int trial);
    void setTimer(double elapsedSeconds, double limitSeconds);
    void destroy();

    engine::Handle<HudView> view;

private:
    OnButton onButton_;
};

} // namespace quillo
