/*
 * Shows the form of sign-up step 1, keeps what is typed in app.state and hands the parent's
 * details to step 2. Next and Skip both store the fields first; Next then requires allFieldsGood
 * and checkAge to pass, while Skip goes on unchecked with blank parameters. The birth year is used
 * for the age check and is not handed on. postShow fills the fields from the kept state, so moving
 * between the steps loses nothing that was stored.
 */
#include "scenes/entry/scene_create_account.hpp"

#include "application/app.hpp"
#include "application/scene_names.hpp"
#include "lib/utils/string_util.hpp"
#include "scenes/common/service_request.hpp"
#include "scenes/entry/sign_up_form.hpp"

#include <cmath>
#include <ctime>

namespace quillo {
namespace {

using namespace engine;
using namespace signUpLook;

constexpr double rowX = 1426;
constexpr double questionX = 1923;
constexpr double nameRow = 212;
constexpr double emailRow = 372;
constexpr double passwordRow = 532;
constexpr double birthYearRow = 692;
// Added to the birth year in checkAge; the month of birth is not asked for, so the year alone
// decides.
constexpr int eligibleAge = 13;

// The longest name and e-mail that the service keeps, and a password as long: without a limit a field would
// take a pasted megabyte, which the service refuses anyway.
constexpr int longestName = 100;
constexpr int longestEmail = 254;
constexpr int longestPassword = 128;

} // namespace

std::optional<std::chrono::sys_seconds> noonOnNewYear(double year) {
    // Comparing with the truncated value turns away fractions and also NaN, which equals nothing.
    // The limit turns away infinity and keeps the cast to int below within range.
    if (year != std::trunc(year) || std::abs(year) > 1e6)
        return std::nullopt;
    // The month is left at 0, which is January, and tm_year counts from 1900, so 2025 becomes 125.
    // With tm_isdst at -1, mktime works out for itself whether daylight saving applies.
    std::tm noon{.tm_hour = 12, .tm_mday = 1, .tm_year = static_cast<int>(year) - 1900, .tm_isdst = -1};
    const std::time_t time = std::mktime(&noon);
    // mktime reports failure as -1. As a time that is one second before 1970 began in UTC, which
    // noon on New Year's Day would meet only at an offset of 12 hours and one second.
    if (time == -1)
        return std::nullopt;
    // In seconds: the system clock's nanoseconds reach only some 292 years either side of 1970.
    return std::chrono::sys_seconds(std::chrono::seconds(time));
}

view::View sceneCreateAccountView() {
    using namespace view;
    // The four rows differ in name, height, frame, icon and hint; position across, size and text
    // inset are shared, so they line up.
    const auto row = [](std::string name, double y, std::string frame, std::string icon, std::string hint) {
        return Row{std::move(name), {rowX, y}, std::move(frame), std::move(icon),
                   std::move(hint), {680, 70}, {62, 6}};
    };
    // The image name_field_error has the same position as the birth year row. toggleErrorDisplay
    // shows either it or that row's own frame.
    return {
        Image{"backgroundWhite"},
        Panel{.panel = "backgroundPurple",
              .picture = "superMom_img",
              .step = {"txtStep", "step1"},
              .title = {"txtCreateParent", "createParentAccount"},
              .detail = {"txtCreateAccountDetail", "createParentAccountDetail"}},
        Button{.name = "btnBack",
               .image = "backArrow",
               .pressed = "backArrowPressed",
               .at = {90, 92},
               .edges = leftEdge},
        row("txfNameField", nameRow, "name_field", "name_icon", "parentName"),
        row("txfEmailField", emailRow, "name_field", "email_icon", "emailOptional"),
        row("txfPasswordField", passwordRow, "password_field", "password_icon", "Password"),
        Image{.name = "name_field_error", .at = {rowX, birthYearRow}},
        row("txfBirthdayField", birthYearRow, "name_field", "birthday_icon", "birthdayField"),
        Button{.name = "btnQuestionParentAge",
               .image = "question_icon",
               .pressed = "question_iconPressed",
               .at = {questionX, birthYearRow}},
        Button{.name = "btnQuestionEmail",
               .image = "question_icon",
               .pressed = "question_iconPressed",
               .at = {questionX, emailRow}},
        Button{.name = "btnNext",
               .image = "next_btn",
               .pressed = "next_btnPressed",
               .at = {1211, 890},
               .label = Label{"next", {.size = 44, .color = colors::white}, {0, -4}, 370}},
        Button{.name = "btnSkip",
               .image = "skip_btn",
               .pressed = "skip_btnPressed",
               .at = {1641, 890},
               .label = Label{"skip", {.size = 44, .color = quiet}, {0, -4}, 370}},
        Button{.name = "btnPrivacy",
               .image = "privacyPolicy_btn",
               .pressed = "privacyPolicy_btn_pressed",
               .at = {rowX, 1420},
               .label = privacyLabel("txtPrivacy")},
    };
}

SceneCreateAccountController::SceneCreateAccountController(App& app) : SceneController(app) {
    onRelease("btnNext", [this] { next(); });
    // The fields are stored although they are not sent, so that coming back still finds them. Step
    // 2 receives a parent without an e-mail and therefore registers a child alone.
    onRelease("btnSkip", [this] {
        storeState();
        this->app.appController.forwardAction(
            {.gotoScene = sceneNames::addKid, .params = SceneAddKidParams{}});
    });
    route("btnBack");
    onRelease("btnPrivacy", [this] { showPrivacyPolicy(this->app.appController); });
    onRelease("btnQuestionEmail",
              [this] { this->app.appController.forwardAction({.showOverlay = sceneNames::popEmailDetail}); });
    onRelease("btnQuestionParentAge", [this] {
        this->app.appController.forwardAction({.showOverlay = sceneNames::popParentAgeDetail});
    });
    // Starting to edit the birth year takes the error mark away; it returns only if the next check
    // fails.
    onField("txfBirthdayField", [this](const EditFieldEvent& event) {
        if (event.phase == FieldPhase::began)
            toggleErrorDisplay(false);
    });
}

void SceneCreateAccountController::postCreate(const SceneEvent&) {
    const char* order[] = {"txfNameField", "txfEmailField", "txfPasswordField", "txfBirthdayField"};
    // Stops one short of the end, because the last field has no successor. The chain runs name,
    // e-mail, password, birth year.
    for (std::size_t row = 0; row + 1 < std::size(order); ++row) {
        field(order[row]).nextField = field(order[row + 1]);
        field(order[row]).returnKey("next");
    }
    field("txfNameField").maxChars = longestName;
    field("txfEmailField").maxChars = longestEmail;
    field("txfPasswordField").maxChars = longestPassword;
    field("txfPasswordField").setIsSecure(true);
    // Digits only and at most four of them, but the field can still be empty or hold a short
    // number, so checkAge has to cope with both.
    EditField& birthYear = field("txfBirthdayField");
    birthYear.setInputType(InputType::number);
    birthYear.maxChars = 4;
    birthYear.allowedChars = "0123456789";
}

// Fills the fields in the will phase alone, before the scene is up. With nothing kept, the default
// state blanks all four, and an error mark from the last visit is cleared.
void SceneCreateAccountController::postShow(const SceneEvent& event) {
    if (event.phase != Phase::will)
        return;
    const auto kept = app.state.get<SceneCreateAccountState>(signUpForms::createAccount)
                          .value_or(SceneCreateAccountState{});
    field("txfNameField").setText(kept.txfNameField);
    field("txfEmailField").setText(kept.txfEmailField);
    field("txfPasswordField").setText(kept.txfPasswordField);
    field("txfBirthdayField").setText(kept.txfBirthdayField);
    toggleErrorDisplay(false);
}

void SceneCreateAccountController::postHide(const SceneEvent&) {
    app.fieldFocus.dropKeyboardFocus();
}

// Returns the very values that it stored, so that next passes on what was kept. The members are
// filled by position and are all strings: a changed order would still compile and would mix up the
// fields.
SceneCreateAccountState SceneCreateAccountController::storeState() {
    SceneCreateAccountState typed{field("txfNameField").getText(), field("txfEmailField").getText(),
                                  field("txfPasswordField").getText(), field("txfBirthdayField").getText()};
    app.state.set(signUpForms::createAccount, typed);
    return typed;
}

// Tests for empty text only, so spaces count as filled in. The birth year is left to checkAge,
// which has its own way of showing an error. Going on without an e-mail is what Skip is for.
bool SceneCreateAccountController::allFieldsGood() const {
    return !field("txfNameField").getText().empty() && !field("txfEmailField").getText().empty() &&
           !field("txfPasswordField").getText().empty();
}

// For a birth year of 2012 the moment is noon on 1 January 2025, since 2012 + 13 = 2025. An
// unusable year marks the field, whereas a year that is too recent clears the mark and opens a
// message.
bool SceneCreateAccountController::checkAge() {
    const WallTime now = app.engine.ports.system.wallClock();
    const auto year = textToNumber(field("txfBirthdayField").getText());
    const auto eligibleFrom = year ? noonOnNewYear(*year + eligibleAge) : std::nullopt;
    if (!eligibleFrom) {
        toggleErrorDisplay(true);
        return false;
    }
    // The clock is cut down to whole seconds because a comparison in its finer unit could overflow
    // for a far year such as 9999 + 13. At exactly noon the parent passes.
    if (std::chrono::floor<std::chrono::seconds>(now) < *eligibleFrom) {
        toggleErrorDisplay(false);
        showError(app, app.localize("ineligible", "popError"));
        return false;
    }
    return true;
}

void SceneCreateAccountController::toggleErrorDisplay(bool show) {
    object("name_field_error").isVisible = show;
    // The row may have no frame; then only the error image is switched.
    if (const auto& frame = field("txfBirthdayField").frame)
        frame->isVisible = !show;
}

// Storing comes first, so a refused Next keeps the input as well. Each check shows its own error,
// and the age is looked at only when the other fields are filled.
void SceneCreateAccountController::next() {
    const SceneCreateAccountState typed = storeState();
    if (!allFieldsGood()) {
        showError(app, app.localize("allFields", "popError"));
        return;
    }
    if (!checkAge())
        return;
    app.appController.forwardAction(
        {.gotoScene = sceneNames::addKid,
         .params = SceneAddKidParams{typed.txfNameField, typed.txfEmailField, typed.txfPasswordField}});
}

} // namespace quillo
