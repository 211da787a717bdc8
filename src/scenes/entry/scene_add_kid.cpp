/*
 * Builds the view of sign-up step 2 and turns its two rows of typed text into a request to the
 * service. Continue runs continueSignUp, which checks the rows and leaves the accepted forms in
 * the app delegate; createAccount reads them back from there and picks one of two requests. Both
 * replies end in signedUp or refused. What was typed is kept in app.state under
 * signUpForms::addKid, and postShow fills the rows from it when the family returns.
 */
#include "scenes/entry/scene_add_kid.hpp"

#include "application/app.hpp"
#include "application/scene_names.hpp"
#include "lib/rest/family_records.hpp"
#include "lib/rest/parent_model.hpp"
#include "lib/utils/string_util.hpp"
#include "lib/utils/time_util.hpp"
#include "scenes/common/service_request.hpp"

#include <algorithm>

namespace quillo {
namespace {

using namespace engine;
using namespace signUpLook;

constexpr double questionX = 1753;
constexpr double rowTops[] = {212, 552};
constexpr double birthLine = 150; ///< Below a row's nickname.

view::Element kidRow(int row) {
    using namespace view;
    // Rows count from 1 and the array from 0, so row 2 takes rowTops[1], which is 552.
    const double y = rowTops[row - 1];
    const KidFormLayout layout{
        .nickname =
            Row{"", {1289.5, y}, "name_field", "nickname_icon", "nickName", {400, 70}, {60, 6}}.field(),
        .month =
            Row{"", {1169, y + birthLine}, "month_field_selected", "birthday_icon", "MM", {150, 70}, {65, 6}}
                .field(),
        .year = Row{"", {1509, y + birthLine}, "year_field_selected", "", "YYYY", {200, 70}, {20, 6}}.field(),
        .birthdayGroup = row == 1 ? "birthday_field" : "birthday_field_copy",
        .gender = {1717.5, y}};
    // The card stands halfway between the nickname line and the birth line: for row 1 at 212 + 75
    // = 287.
    View children{
        Image{.name = "kidCard" + std::to_string(row), .at = {1426, y + birthLine / 2}, .image = "kid_card"}};
    std::ranges::move(kidFormView(layout, row), std::back_inserter(children));
    // toggleKid2Visibility finds the second row by this name, kid2.
    return Group{.name = "kid" + std::to_string(row), .children = children};
}

/// What the title screen needs of a new account: the parent's id and e-mail, and each child with its id.
bool isWholeAccount(const Parent& parent) {
    // The order matters: parent.kids is tested before it is dereferenced. A reply without children
    // fails, and so does one in which a single child lacks its id.
    return parent.id && !isBlank(parent.email) && parent.kids && !parent.kids->empty() &&
           std::ranges::none_of(*parent.kids, [](const Kid& kid) { return kid.id.empty(); });
}

// Sets no id, since a child gets one from the service's reply. The birth month and year travel
// beside the Kid record, as typed.
TypedKid kidOf(const KidForm& form) {
    return {.kid = {.nickname = form.nickname, .gender = form.gender},
            .birthMonth = form.birthMonth,
            .birthYear = form.birthYear};
}

} // namespace

// The controller reaches these elements by name, so a name changed here must change there too. The
// button btnAddKid2 has the same centre as the second row's card, (1426, 627), which is why the
// two take turns.
view::View sceneAddKidView() {
    using namespace view;
    return {
        Image{"backgroundWhite"},
        Panel{.panel = "backgroundRed",
              .picture = "adapt_img",
              .step = {"txtStep", "step2"},
              .title = {"txtAddKids", "addKids"},
              .detail = {"txtAddKidDetail", "createAddKidsDetail"}},
        Button{.name = "btnBack",
               .image = "backArrow",
               .pressed = "backArrowPressed",
               .at = {90, 92},
               .edges = leftEdge},
        kidRow(1),
        kidRow(2),
        Button{.name = "btnQuestionBirthdate",
               .image = "question_icon",
               .pressed = "question_iconPressed",
               .at = {questionX, rowTops[0] + birthLine}},
        Button{.name = "btnAddKid2",
               .image = "addKid_btn",
               .pressed = "addKid_btnPressed",
               .at = {1426, rowTops[1] + birthLine / 2},
               .label = Label{"addKid", {.size = 40, .color = inkLight}, {40, -2}, 600}},
        Button{.name = "btnContinue",
               .image = "welcome_btn",
               .pressed = "welcome_btnPressed",
               .at = {1426, 920},
               .label = Label{"getStarted", {.size = 50, .color = colors::white}, {0, -4}, 580}},
        Button{.name = "btnPrivacy",
               .image = "privacy_btn",
               .pressed = "privacy_btn_pressed",
               .at = {1426, 1420},
               .label = privacyLabel("txtPrivacy")},
    };
}

// Credentials and service are held as references into the app delegate, which must therefore
// outlive this controller. The handlers write this->app because plain app means the constructor's
// parameter here, which they do not capture.
SceneAddKidController::SceneAddKidController(App& app)
    : SceneController(app), credentials_(app.appDelegate.appCredentials), restua_(app.appDelegate.restua) {
    route("btnBack");
    onRelease("btnQuestionBirthdate", [this] {
        this->app.appController.forwardAction({.showOverlay = sceneNames::popBirthdateDetail});
    });
    onRelease("btnAddKid2", [this] { toggleKid2Visibility(true); });
    onRelease("btnPrivacy", [this] { showPrivacyPolicy(this->app.appController); });
    onRelease("btnContinue", [this] { continueSignUp(); });
}

void SceneAddKidController::postCreate(const SceneEvent&) {
    for (int row = 1; row <= rows; ++row)
        controls(row).configure({.nicknameLimit = 16});
}

// Every phase empties the rows, but they are filled again only in the did phase. A row that was
// not kept thus comes up blank instead of showing text from an earlier visit.
void SceneAddKidController::postShow(const SceneEvent& event) {
    for (int row = 1; row <= rows; ++row)
        fillRow(row, {});
    if (event.phase != Phase::did)
        return;

    if (const auto kept = app.state.get<SceneAddKidState>(signUpForms::addKid)) {
        parent_ = kept->parent;
        if (kept->kid1)
            fillRow(1, *kept->kid1);
        // A kept second child means that the row had input, so the row is shown again together
        // with its text.
        if (kept->kid2) {
            fillRow(2, *kept->kid2);
            toggleKid2Visibility(true);
        }
    } else {
        toggleKid2Visibility(false);
    }
    // The cast yields null when the event carries no such parameters, and then the kept parent
    // stays. Parameters that do come win over the kept parent, even the blank ones that Skip
    // sends, so an e-mail given earlier does not linger.
    if (const auto* given = std::any_cast<SceneAddKidParams>(&event.params))
        parent_ = *given;
}

void SceneAddKidController::postHide(const SceneEvent&) {
    app.fieldFocus.dropKeyboardFocus();
}

// Switches visibility and fills in nothing. continueSignUp judges a row by its text and does not
// ask whether it is shown.
void SceneAddKidController::toggleKid2Visibility(bool show) {
    object("kid2").isVisible = show;
    for (const char* name : {"txfNicknameField", "txfMonthField", "txfYearField"})
        field(name, 2).setVisible(show);
    object("btnAddKid2Group").isVisible = !show;
}

// The gender switch is left out on purpose of the count: a row in which nothing else was entered
// is treated as empty.
bool SceneAddKidController::isThereKidInfo(int row) const {
    const KidRowState typed = typedRow(row);
    return !typed.txfMonthField.empty() || !typed.txfYearField.empty() || !typed.txfNicknameField.empty();
}

void SceneAddKidController::storeKidInState(SceneAddKidState& state, int row) const {
    (row == 1 ? state.kid1 : state.kid2) = typedRow(row);
}

void SceneAddKidController::continueSignUp() {
    // Kept before the checks, so that a refused Continue still brings the rows back later.
    SceneAddKidState state{.parent = parent_};
    // This first copy has no children, so it also wipes rows kept by an earlier Continue; a row
    // that the family has since emptied does not return.
    app.state.set(signUpForms::addKid, state);

    // One slot per row. A row without input leaves its slot empty: with the second row alone
    // filled in, the slots are {none, child}.
    std::vector<std::optional<KidForm>> forms(rows);
    bool missingNickname = false;
    for (int row = 1; row <= rows; ++row) {
        if (!isThereKidInfo(row))
            continue;
        // Kept before the age check, so that the row which fails it is itself brought back.
        storeKidInState(state, row);
        app.state.set(signUpForms::addKid, state);
        const KidRowState typed = typedRow(row);
        // Only noted here, because the loop goes on to the ages first. If row 1 lacks a nickname
        // and row 2 has an invalid age, the family sees the age message.
        missingNickname = missingNickname || typed.txfNicknameField.empty();
        if (!isValidAge(typed.txfMonthField, typed.txfYearField, app.engine.ports.system.wallClock())) {
            showError(app, app.localize("invalidChildAge", "popError"));
            return;
        }
        forms[row - 1] = KidForm{typed.txfNicknameField, typed.txfMonthField, typed.txfYearField,
                                 KidFormControls::genderOf(typed.swcSex)};
    }
    // Two blank rows get the same message as a missing nickname. Past this point at least one form
    // is present.
    if (missingNickname || std::ranges::none_of(forms, [](const auto& form) { return form.has_value(); })) {
        showError(app, app.localize("nickname", "popError"));
        return;
    }
    // Must come before createAccount, which takes the children from the delegate and not from its
    // argument.
    app.appDelegate.storeKidForms(forms);
    createAccount(state);
}

// Needs at least one form in the delegate, since kids.front() is undefined on an empty list;
// continueSignUp sees to that. The state supplies only the parent.
void SceneAddKidController::createAccount(const SceneAddKidState& state) {
    std::vector<TypedKid> kids;
    for (const KidForm& form : app.appDelegate.kidForms)
        kids.push_back(kidOf(form));
    const Parent request{.name = state.parent.name,
                         .email = lowerCase(state.parent.email),
                         .password = state.parent.password,
                         .referralChannel = referralChannel,
                         .locale = app.systemInfo.getLocale(),
                         .app = app.settings().appKey};
    // The e-mail was set just above, so the optional can be dereferenced even when the text is
    // empty. With an e-mail, parent and children go together; without one, two children are
    // refused and a single child is registered alone.
    if (!request.email->empty())
        parentSaveResponse(request, kids);
    else if (kids.size() > 1)
        showError(app, app.localize("moreKids", "popError"));
    else
        orphanedKidSaveResponse(request, kids.front());
}

// The request and the children are copied into the callback, because the caller's originals are
// locals that may be gone by the time it runs.
void SceneAddKidController::parentSaveResponse(const Parent& request, const std::vector<TypedKid>& kids) {
    behindSpinner(
        app, [this, request, kids](RestCallback done) { ParentModel(restua_).save(request, kids, done); },
        [this, password = request.password](const RestResult& result) {
            if (!result.success) {
                // Refused children can be mended here; anything else is mended in step 1.
                refused(result, !result.data.contains("kids"));
                return;
            }
            Parent parent = parentFromJson(result.data);
            // A reply that reports success but lacks an id, the e-mail or the children is handled
            // as a failure, so no half-filled parent becomes the active one.
            if (!isWholeAccount(parent)) {
                refused(unreadableReply(result), true);
                return;
            }
            // The password comes from the request, not from the reply, and has to be in place
            // before the parent is handed to the credentials.
            parent.password = password;
            credentials_.setActiveParent(parent, referralChannel);
            signedUp();
        });
}

// Sends the child alone. Of the parent, only the name is used, and it goes to the credentials
// after the service has answered. A failure leaves the family on this step, where the child can be
// corrected.
void SceneAddKidController::orphanedKidSaveResponse(const Parent& request, const TypedKid& kid) {
    behindSpinner(
        app, [this, kid](RestCallback done) { KidModel(restua_).save(kid, done); },
        [this, name = request.name](const RestResult& result) {
            if (!result.success) {
                refused(result, false);
                return;
            }
            const Kid made = kidFromJson(result.data);
            if (made.id.empty()) {
                refused(unreadableReply(result), false);
                return;
            }
            credentials_.setParentData({.name = name});
            // The index is set first, because the next line reads it back to choose the place for
            // the new child.
            credentials_.setSelectedKidIndex(1);
            credentials_.setKid(made, credentials_.getSelectedKidIndex(), referralChannel);
            signedUp();
        });
}

// Both kept forms hold the typed password, so they are dropped once the account exists. After a
// refusal they stay, and the steps can be filled in again.
void SceneAddKidController::signedUp() {
    app.appController.forwardAction({.gotoScene = sceneNames::title});
    app.state.clear(signUpForms::createAccount);
    app.state.clear(signUpForms::addKid);
}

// Logs the localized text and shows the same text to the family. The step back, if there is one,
// comes before the message.
void SceneAddKidController::refused(const RestResult& result, bool backToStep1) {
    const std::string text = localizedErrorText(app, result);
    app.logger.print("network", text);
    // A reply that comes after the family has left this step must not take them a further step back.
    if (backToStep1 && app.engine.scenes.currentName() == sceneNames::addKid)
        app.appController.backAction();
    showError(app, text);
}

KidRowState SceneAddKidController::typedRow(int row) const {
    return controls(row).typed();
}

void SceneAddKidController::fillRow(int row, const KidRowState& typed) {
    controls(row).fill(typed);
}

} // namespace quillo
