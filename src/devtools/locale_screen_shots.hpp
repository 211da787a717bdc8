#pragma once

#include "application/scene_controller.hpp"

#include <array>
#include <optional>
#include <string_view>

namespace quillo {
class App;
}

namespace quillo::devtools {

using namespace std::chrono_literals;

inline constexpr engine::Duration stepInterval = 1500ms;
/// From a step's announcement to its screenshot: 300 ms before it acts.
inline constexpr engine::Duration captureDelay = stepInterval * 4 / 5;
/// A step whose screen or object has not come yet tries again after this.
inline constexpr engine::Duration retryDelay = 500ms;

inline constexpr std::array<std::string_view, 5> tourLanguages{"en", "de", "fr", "es", "ja"};

/// The tour asks for reset tokens and registers children: never against the families of the real service.
inline constexpr std::string_view productionHost = "api.vendarixlabs.example";

/// The parent whose reset token every pass asks for. The test service must know this address.
inline constexpr std::string_view tourParentEmail = "screenshots@vendarixlabs.example";
inline constexpr std::string_view tourParentName = "Screenshots";

/// The empty scene that stands between two passes.
inline constexpr std::string_view emptySceneName = "blackScreenOfDeath";

/// Positions from 1; 0 before the first.
struct TourState {
    int localeIndex = 0;
    int functionIndex = 0;
    int captureIndex = 0; ///< Screenshots named in this pass.
};

/// The screenshot tour: walks the entry screens and the parent corner once in each language, through their
/// controllers' actions and by setting the fields' texts, and saves a screenshot before every step into the
/// documents folder, as "de_012_parentsLearnQuestionBirthdate.png".
class LocaleScreenShots {
public:
    using Operation = void (LocaleScreenShots::*)();
    struct Step {
        std::string_view name;
        Operation operation;
    };
    static const std::array<Step, 43> steps;

    explicit LocaleScreenShots(App& app);

    /// Does nothing without the setting `localeScreenShots`. Throws when the remote host is the production
    /// service; otherwise the first pass begins one step interval later.
    void start();

    TourState state;
    /// Keeps the family and the history between passes, which starts each on the empty scene.
    bool skipSignOut = false;

    /// Hears each screenshot's file name once it is saved.
    engine::Signal<const std::string&> captured;

    void executeNextLocale();
    void executeNext();
    std::optional<std::string_view> nextFunction();
    void saveScreen();
    std::string captureFileName();
    void captureToFile(std::optional<std::string> fileName = {});

    /// Calls an action on the controller of the overlay, or else of the scene: "btnContinueAction" with a
    /// finished touch on "btnContinue" unless told otherwise.
    void nextScene(const std::string& action = "btnContinueAction", ActionEvent event = {});

private:
    // The steps, in the order of a pass.
    void welcome();
    void signIn();
    void incorrectPassword();
    void signIn2();
    void forgotPasswordNoEmailAddress();
    void signIn3();
    void resetPassword();
    void resetPasswordBadToken();
    void resetPasswordClose();
    void signInClose();
    void welcomeAgain();
    void parentsLearnQuestionBirthdate();
    void removeOverlay();
    void parentsLearnQuestionEmail();
    void parentsLearnError();
    void dismissError();
    void birthyearParentError();
    void tooYoungParentError();
    void parentsLearn();
    void addKidQuestion();
    void addKidError3();
    void addKidError4();
    void addKid3();
    void title();
    void title2();
    void mathGate();
    void about();
    void aboutNext();
    void parentMenu();
    void account();
    void signOutConfirm();
    void account2();
    void editKid();
    void account3();
    void parentMenu2();
    void support();

    std::string_view language() const;
    engine::Scene* topScene() const;
    SceneController& controller() const;
    void performField(const std::string& action, const EditFieldEvent& event);
    /// The object on the scene (not the overlay), or none.
    template <class T>
    T* onScene(std::string_view name) const;
    /// False after it has set a retry of the step, which is to return then.
    bool ready(bool found, Operation step, bool logDelay = true);
    /// Writes the parent's texts into sign-up step 1, and says whether that was the screen.
    bool fillParent(const std::string& birthYear, Operation step);
    /// Scrolls the about page by most of its height; false when the page has not come yet.
    bool scrollAbout(Operation step);
    /// Chooses a row of the parents' menu and lifts the finger, as on the backdrop.
    void chooseFromMenu(const std::string& row);
    void goDirectlyToWelcome();

    App& app_;
    engine::Scope scope_;
};

} // namespace quillo::devtools
