/*
 * Drives the screenshot tour as a chain of timed callbacks on one scope. Each language pass resets
 * the counters, loads the texts and clears the stage; then executeNext takes the steps from the
 * table in turn, scheduling a screenshot and the step's action before it calls itself again. The
 * shared TourState says which language, step and screenshot is current. Steps that need a field or
 * page wait for it through ready, which repeats the whole step. An exception in a step breaks the
 * chain, so no further step is scheduled.
 */
#include "devtools/locale_screen_shots.hpp"

#include "application/app.hpp"
#include "application/scene_names.hpp"
#include "application/scene_view.hpp"
#include "engine/ports/image_files.hpp"
#include "engine/widgets/scroll_view.hpp"
#include "lib/utils/string_util.hpp"
#include "scenes/entry/pop_math_gate.hpp"

#include <algorithm>
#include <cstdio>

namespace quillo::devtools {
namespace {

using Tour = LocaleScreenShots;

// The year is that of the UTC day, so for some hours around New Year it can differ from the local
// one.
std::string currentYear(std::chrono::system_clock::time_point now) {
    const std::chrono::year_month_day today{std::chrono::floor<std::chrono::days>(now)};
    char digits[16];
    std::snprintf(digits, sizeof digits, "%04d", static_cast<int>(today.year()));
    return digits;
}

} // namespace

// A step acts on the screen its predecessors left, so the order matters. Names may repeat, as
// removeOverlay does: the capture number keeps the file names apart. An entry removed without
// lowering the array's size leaves a last one with a null operation, on which executeNext throws.
const std::array<Tour::Step, 43> LocaleScreenShots::steps{{
    {"welcome", &Tour::welcome},
    {"signIn", &Tour::signIn},
    {"incorrectPassword", &Tour::incorrectPassword},
    {"signIn2", &Tour::signIn2},
    {"forgotPasswordNoEmailAddress", &Tour::forgotPasswordNoEmailAddress},
    {"signIn3", &Tour::signIn3},
    {"resetPassword", &Tour::resetPassword},
    {"resetPasswordBadToken", &Tour::resetPasswordBadToken},
    {"resetPasswordClose", &Tour::resetPasswordClose},
    {"signInClose", &Tour::signInClose},
    {"welcomeAgain", &Tour::welcomeAgain},
    {"parentsLearnQuestionBirthdate", &Tour::parentsLearnQuestionBirthdate},
    {"removeOverlay", &Tour::removeOverlay},
    {"parentsLearnQuestionEmail", &Tour::parentsLearnQuestionEmail},
    {"removeOverlay", &Tour::removeOverlay},
    {"parentsLearnError", &Tour::parentsLearnError},
    {"dismissError", &Tour::dismissError},
    {"birthyearParentError", &Tour::birthyearParentError},
    {"tooYoungParentError", &Tour::tooYoungParentError},
    {"dismissError", &Tour::dismissError},
    {"parentsLearn", &Tour::parentsLearn},
    {"addKidQuestion", &Tour::addKidQuestion},
    {"removeOverlay", &Tour::removeOverlay},
    {"addKidError3", &Tour::addKidError3},
    {"dismissError", &Tour::dismissError},
    {"addKidError4", &Tour::addKidError4},
    {"dismissError", &Tour::dismissError},
    {"addKid3", &Tour::addKid3},
    {"title", &Tour::title},
    {"title2", &Tour::title2},
    {"mathGate", &Tour::mathGate},
    {"about", &Tour::about},
    {"about", &Tour::about},
    {"about", &Tour::about},
    {"aboutNext", &Tour::aboutNext},
    {"parentMenu", &Tour::parentMenu},
    {"account", &Tour::account},
    {"signOutConfirm", &Tour::signOutConfirm},
    {"account2", &Tour::account2},
    {"editKid", &Tour::editKid},
    {"account3", &Tour::account3},
    {"parentMenu2", &Tour::parentMenu2},
    {"support", &Tour::support},
}};

LocaleScreenShots::LocaleScreenShots(App& app) : app_(app), scope_(app.engine.scheduler) {}

void LocaleScreenShots::start() {
    if (!app_.settings().localeScreenShots)
        return;
    // Found anywhere in the setting, so a scheme or port around the host still matches. The check
    // stands before anything is scheduled or changed.
    if (app_.settings().remoteHost.find(productionHost) != std::string::npos)
        throw std::runtime_error("Please don't test with the production server");
    skipSignOut = skipSignOut || app_.settings().skipSignOut;
    // No keyboard comes up, whatever the screens and the navigation ask for.
    app_.editFields.setKeyboardFocus = [](EditField*) {};
    // Zero, because executeNextLocale counts up before it uses the index.
    state.localeIndex = 0;
    scope_.after(stepInterval, [this] { executeNextLocale(); });
}

void LocaleScreenShots::executeNextLocale() {
    app_.spineManager.unregisterAllSpineViews();
    // With five languages, calls one to five start passes with index 1 to 5; the sixth makes it 6,
    // returns and schedules nothing, which ends the tour.
    if (++state.localeIndex > static_cast<int>(tourLanguages.size()))
        return;
    state.functionIndex = 0;
    state.captureIndex = 0;
    app_.appDelegate.vocalith.init(std::string(language()));

    engine::SceneManager& scenes = app_.engine.scenes;
    const std::string empty(emptySceneName);
    // Defined anew each time: asking whether it is known would report it missing.
    scenes.define(empty, [](engine::Group& layer) -> engine::Scene& { return layer.add<engine::Scene>(); });
    scenes.gotoScene(empty);

    scope_.after(stepInterval, [this] {
        // Every screen is built anew, in the pass's language.
        app_.engine.scenes.removeHidden();
        if (!skipSignOut) {
            app_.appDelegate.appSaveData.clear();
            goDirectlyToWelcome();
        }
        executeNext();
    });
}

void LocaleScreenShots::executeNext() {
    // This advances functionIndex, so it must come before saveScreen: the file name and the lookup
    // below take entry functionIndex - 1, for the first step 1 - 1 = 0.
    const auto name = nextFunction();
    if (!name) {
        // Printed first, while language() still names the finished pass.
        app_.logger.print("test", "Testing complete for", language());
        executeNextLocale();
        return;
    }
    app_.logger.print("test", "Executing test:", *name);
    saveScreen();
    const Operation operation = steps[static_cast<std::size_t>(state.functionIndex - 1)].operation;
    scope_.after(stepInterval, [this, operation, step = std::string(*name)] {
        if (!operation)
            throw std::runtime_error("function missing: " + step);
        (this->*operation)();
        // Called even when the step only set a retry; not reached when it throws.
        executeNext();
    });
}

std::optional<std::string_view> LocaleScreenShots::nextFunction() {
    if (state.functionIndex >= static_cast<int>(steps.size()))
        return std::nullopt;
    return steps[static_cast<std::size_t>(state.functionIndex++)].name;
}

void LocaleScreenShots::saveScreen() {
    scope_.after(captureDelay, [this, fileName = captureFileName()] { captureToFile(fileName); });
}

std::string LocaleScreenShots::captureFileName() {
    char number[16];
    // Each call uses up a number, so call it once per picture. The first step of the English pass
    // gives en_001_welcome.png.
    std::snprintf(number, sizeof number, "%03d", ++state.captureIndex);
    // Before the first step functionIndex is 0; raising it to 1 keeps the subtraction from
    // wrapping round to a huge index.
    const auto step = steps[static_cast<std::size_t>(std::max(state.functionIndex, 1) - 1)].name;
    return std::string(language()) + "_" + number + "_" + std::string(step) + ".png";
}

void LocaleScreenShots::captureToFile(std::optional<std::string> fileName) {
    const std::string name = fileName ? *fileName : captureFileName();
    engine::Engine& engine = app_.engine;
    engine.ports.images.savePng(engine.stage.capture(), engine.ports.system.folders().documents / name);
    captured.emit(name);
}

void LocaleScreenShots::nextScene(const std::string& action, ActionEvent event) {
    if (event.target.empty())
        event.target = "btnContinue";
    app_.logger.print("test", "nextScene()", action, event.target);
    SceneController& shown = controller();
    // An unknown action is an error and is not waited for, unlike a missing field: after a rename
    // in a controller the tour stops here.
    if (!shown.hasAction(action))
        throw std::runtime_error("scene.controller[action] not found!");
    shown.perform(action, event);
}

std::string_view LocaleScreenShots::language() const {
    // Clamped because the index is 0 before the first pass, which gives en, and 6 after the last,
    // which gives ja.
    const auto at = static_cast<std::size_t>(std::clamp(state.localeIndex, 1, int(tourLanguages.size())));
    return tourLanguages[at - 1];
}

engine::Scene* LocaleScreenShots::topScene() const {
    const engine::SceneManager& scenes = app_.engine.scenes;
    return scenes.overlay() ? scenes.overlay() : scenes.currentScene();
}

SceneController& LocaleScreenShots::controller() const {
    // Null both when there is no scene, as dynamic_cast passes null through, and when the top one
    // is a plain scene such as the empty one between passes.
    auto* view = dynamic_cast<SceneView*>(topScene());
    if (!view)
        throw std::runtime_error("scene.controller not found!");
    return view->controller();
}

void LocaleScreenShots::performField(const std::string& action, const EditFieldEvent& event) {
    app_.logger.print("test", "nextScene()", action);
    SceneController& shown = controller();
    if (!shown.hasFieldAction(action))
        throw std::runtime_error("scene.controller[action] not found!");
    shown.performField(action, event);
}

// Defined here and not in the header, so only this source file can instantiate it. Null means no
// scene or no such object; steps hand that to ready before they use the pointer.
template <class T>
T* LocaleScreenShots::onScene(std::string_view name) const {
    engine::Scene* scene = app_.engine.scenes.currentScene();
    return scene ? scene->find<T>(name) : nullptr;
}

// A retry calls the whole step again, so a step must look up its objects anew and be able to write
// its texts twice. Retries repeat every 500 ms without limit; those at 500 and 1000 ms still
// precede the next step's screenshot at 1200 ms.
bool LocaleScreenShots::ready(bool found, Operation step, bool logDelay) {
    if (found)
        return true;
    if (logDelay)
        app_.logger.print("test", "DELAY");
    // The schedule goes on meanwhile: a retry may act after the next step has begun.
    scope_.after(retryDelay, [this, step] { (this->*step)(); });
    return false;
}

void LocaleScreenShots::goDirectlyToWelcome() {
    // Past the navigation: neither history may bring back what was shown before.
    app_.appController.sceneHistory.clear();
    app_.appController.popupHistory.clear();
    app_.engine.scenes.gotoScene(sceneNames::welcome);
}

// ---------------------------------------------------------------------------------------------------------
// The steps

void LocaleScreenShots::welcome() {
    nextScene("btnSignInAction", {.target = "btnSignIn"});
}

void LocaleScreenShots::signIn() {
    nextScene();
}

void LocaleScreenShots::incorrectPassword() {
    nextScene();
}

void LocaleScreenShots::signIn2() {
    engine::Scene* popup = topScene();
    auto* email = popup ? popup->find<EditField>("txfEmailField") : nullptr;
    if (!ready(email, &Tour::signIn2))
        return;
    email->setText("");
    nextScene("btnForgotAction");
}

void LocaleScreenShots::forgotPasswordNoEmailAddress() {
    nextScene();
}

void LocaleScreenShots::signIn3() {
    engine::Scene* popup = topScene();
    auto* email = popup ? popup->find<EditField>("txfEmailField") : nullptr;
    if (!ready(email, &Tour::signIn3))
        return;
    email->setText(std::string(tourParentEmail));
    // Reads the text back: if the field has not taken it, the action would run without the
    // address.
    if (!ready(!isBlank(email->getText()), &Tour::signIn3))
        return;
    nextScene("btnForgotAction");
}

void LocaleScreenShots::resetPassword() {
    nextScene();
}

void LocaleScreenShots::resetPasswordBadToken() {
    nextScene();
}

void LocaleScreenShots::resetPasswordClose() {
    removeOverlay();
}

void LocaleScreenShots::signInClose() {
    goDirectlyToWelcome();
}

void LocaleScreenShots::welcomeAgain() {
    nextScene("btnContinueAction", {.target = "btnContinue"});
}

void LocaleScreenShots::parentsLearnQuestionBirthdate() {
    nextScene("btnQuestionParentAgeAction");
}

void LocaleScreenShots::removeOverlay() {
    // Goes through the app's navigation and not the shown controller, so it needs no action there.
    app_.appController.backAction({.removeOverlay = true});
}

void LocaleScreenShots::parentsLearnQuestionEmail() {
    nextScene("btnQuestionEmailAction");
}

void LocaleScreenShots::parentsLearnError() {
    nextScene("btnNextAction");
}

void LocaleScreenShots::dismissError() {
    nextScene();
}

bool LocaleScreenShots::fillParent(const std::string& birthYear, Operation step) {
    const std::pair<const char*, std::string> rows[] = {{"txfNameField", "noname"},
                                                        {"txfEmailField", "noemail"},
                                                        {"txfPasswordField", "kelvinbrot"},
                                                        {"txfBirthdayField", birthYear}};
    // Another screen than step 1 is waited for, as the steps that wait for their fields do.
    const bool onStep1 = std::all_of(std::begin(rows), std::end(rows),
                                     [this](const auto& row) { return onScene<EditField>(row.first); });
    if (!ready(onStep1, step))
        return false;
    for (const auto& [name, text] : rows)
        onScene<EditField>(name)->setText(text);
    const bool written = std::all_of(std::begin(rows), std::end(rows), [this](const auto& row) {
        // An empty row counts as written, since its field is blank on purpose: with an empty
        // birthYear only the other three are read back.
        return row.second.empty() || !isBlank(onScene<EditField>(row.first)->getText());
    });
    // On failure the caller must not go on: the retry runs the step from its start, which calls
    // this again.
    return ready(written, step);
}

void LocaleScreenShots::birthyearParentError() {
    if (fillParent("", &Tour::birthyearParentError))
        nextScene("btnNextAction");
}

void LocaleScreenShots::tooYoungParentError() {
    if (fillParent(currentYear(app_.engine.ports.system.wallClock()), &Tour::tooYoungParentError))
        nextScene("btnNextAction");
}

void LocaleScreenShots::parentsLearn() {
    nextScene("btnSkipAction");
}

void LocaleScreenShots::addKidQuestion() {
    nextScene("btnQuestionBirthdateAction");
}

void LocaleScreenShots::addKidError3() {
    if (ready(onScene<EditField>("txfNicknameField1"), &Tour::addKidError3))
        nextScene();
}

void LocaleScreenShots::addKidError4() {
    auto* nickname = onScene<EditField>("txfNicknameField1");
    auto* year = onScene<EditField>("txfYearField1");
    if (!ready(nickname && year, &Tour::addKidError4))
        return;
    nickname->setText("Testkid");
    year->setText("2012");
    if (ready(!isBlank(nickname->getText()) && !isBlank(year->getText()), &Tour::addKidError4))
        nextScene();
}

void LocaleScreenShots::addKid3() {
    auto* nickname = onScene<EditField>("txfNicknameField1");
    auto* year = onScene<EditField>("txfYearField1");
    auto* month = onScene<EditField>("txfMonthField1");
    if (!ready(nickname && year && month, &Tour::addKid3))
        return;
    nickname->setText("Testkid");
    year->setText("2012");
    month->setText("2");
    app_.logger.print("test", "NAME", nickname->getText());
    app_.logger.print("test", "YEAR", year->getText());
    app_.logger.print("test", "MON", month->getText());
    if (ready(!isBlank(nickname->getText()) && !isBlank(year->getText()) && !isBlank(month->getText()),
              &Tour::addKid3))
        nextScene();
}

// Does nothing, yet has its screenshot and its 1500 ms like any step, which gives the title screen
// more time.
void LocaleScreenShots::title() {}

void LocaleScreenShots::title2() {
    if (ready(onScene<engine::Node>("btnParentCornerLabel"), &Tour::title2))
        nextScene("btnParentCornerAction");
}

void LocaleScreenShots::mathGate() {
    const engine::SceneManager& scenes = app_.engine.scenes;
    auto* view = dynamic_cast<SceneView*>(scenes.overlay());
    // Each lookup depends on the one before, so a gate that is not up yet ends as null and is
    // waited for.
    auto* gate = view && scenes.overlayName() == sceneNames::popMathGate
                     ? dynamic_cast<PopMathGateController*>(&view->controller())
                     : nullptr;
    auto* answer = gate ? view->find<EditField>("txfAnswerField") : nullptr;
    // A varA of 0 counts as not ready, so no answer is sent before the gate has its factors.
    if (!ready(gate && gate->varA != 0 && answer, &Tour::mathGate))
        return;
    // The gate reads the answer from the event's target.
    answer->setText(std::to_string(gate->varA * gate->varB));
    // The text must be in place by now: with varA 6 and varB 7 it is 42.
    performField("txfAnswerFieldAction", {.phase = FieldPhase::submitted, .target = answer});
}

bool LocaleScreenShots::scrollAbout(Operation step) {
    auto* page = onScene<engine::ScrollView>("srlAbout");
    if (!ready(page, step, false))
        return false;
    const double y = page->contentPosition();
    const double h = page->size.height * std::abs(page->yScale);
    const double contentHeight = page->contentHeight();
    app_.logger.print("test", "Scroll", y, h, contentHeight);
    app_.logger.print("test", "Scrolling to", y - 0.9 * h);
    // The position falls as the page moves on, by nine tenths of the view so that a strip of the
    // last picture stays in sight. The second value stops it at the end: with h 1000 and content
    // 2500, from 0 it goes to -900, then to -1500 in place of -1800, and stays there.
    page->scrollToPosition(std::max(y - 0.9 * h, h - contentHeight));
    return true;
}

void LocaleScreenShots::about() {
    scrollAbout(&Tour::about);
}

void LocaleScreenShots::aboutNext() {
    if (scrollAbout(&Tour::aboutNext))
        nextScene("btnMenuAction", {.target = "btnMenu"});
}

void LocaleScreenShots::chooseFromMenu(const std::string& row) {
    nextScene("btn" + row + "Action", {.target = "btn" + row});
    // The controller is looked up again for this call, so the row's action must leave one with
    // btnDismissAction on top, or nextScene throws.
    nextScene("btnDismissAction", {.target = "fade"});
}

void LocaleScreenShots::parentMenu() {
    chooseFromMenu("Account");
}

void LocaleScreenShots::account() {
    nextScene("btnSignOutAction");
}

void LocaleScreenShots::signOutConfirm() {
    // Closes the overlay without calling any action of its controller, so the question is not
    // confirmed.
    removeOverlay();
}

void LocaleScreenShots::account2() {
    nextScene("btnEdit1Action");
}

void LocaleScreenShots::editKid() {
    removeOverlay();
}

void LocaleScreenShots::account3() {
    nextScene("btnMenuAction", {.target = "btnMenu"});
}

void LocaleScreenShots::parentMenu2() {
    chooseFromMenu("Support");
}

// The last step acts on nothing; it is there for the screenshot of what parentMenu2 opened.
void LocaleScreenShots::support() {}

} // namespace quillo::devtools
