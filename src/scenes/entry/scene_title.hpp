#pragma once

#include "application/scene_controller.hpp"
#include "application/view.hpp"
#include "scenes/entry/pop_kid_picker.hpp"

namespace quillo {

view::View sceneTitleView();

/// The cover. A tap on the beach starts play: the gull and the crab answer and the screen fades through
/// white into the hub. The corners lead to the gate before the parent corner, to the kid picker and to the
/// privacy page; a drawer at the bottom right shows the sibling editions, whose store pages wait behind
/// the gate.
class SceneTitleController : public SceneController, public KidPickerHost {
public:
    static constexpr double topBand = 200; ///< A tap this high never starts play.
    static constexpr double drawerTravel = 1528.5;
    static constexpr engine::Duration crabDelay{500};
    static constexpr engine::Duration fadeDelay{1000};
    static constexpr engine::Duration fadeTime{150};

    enum class DrawerState { closed, open };

    explicit SceneTitleController(App& app);

    void postCreate(const engine::SceneEvent& event) override;
    void postShow(const engine::SceneEvent& event) override;
    void kidPickerDismissed() override { kidPickerOpen = false; }

    /// Flips the drawer at the end of a touch, and says whether it did.
    bool touchAppDrawer(const ActionEvent& event);
    /// Opens the gate before the store page of the edition whose icon this is.
    void appPressed(const std::string& icon);

    bool transitioning = false;   ///< From tap to play until the next showing.
    bool continuePressed = false; ///< Play starts once a showing.
    DrawerState drawerState = DrawerState::closed;

    /// The drawer's resting places, as the window stands now.
    double closedX() const;
    double openX() const { return closedX() - drawerTravel; }

private:
    void attachTouches();
    void startPlay();
    void fadeIntoHub();
    void openStorePage(const std::string& appId);

    std::map<std::string, std::string, std::less<>> appIds_; ///< By icon.
};

} // namespace quillo
