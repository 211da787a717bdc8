/*
 * Shows the popup that adds or edits the child in one slot, and sends the result to the service.
 * preShow picks the slot and fills the form; save checks the age, sends the child behind a spinner
 * and passes the reply to saved, which stores the record and closes the popup. The typing is kept
 * in App::state under stateKey, because an error or a spinner can take the popup's place. The
 * screen beneath is reached through beneath(), and its native fields are off while the popup is
 * up.
 */
#include "scenes/parentCorner/pop_edit_kid.hpp"

#include "application/app.hpp"
#include "application/scene_names.hpp"
#include "application/scene_view.hpp"
#include "engine/display/text.hpp"
#include "lib/rest/family_records.hpp"
#include "lib/rest/parent_model.hpp"
#include "lib/ui/ui_util.hpp"
#include "lib/utils/time_util.hpp"
#include "scenes/common/form_look.hpp"
#include "scenes/common/kid_form.hpp"
#include "scenes/common/popups.hpp"
#include "scenes/common/service_request.hpp"

namespace quillo {
namespace {

using namespace engine;

const std::string referralChannel = "parentCorner";

// The field's place is given in view coordinates and turned into an offset from the frame. For the
// nickname, (1081, 350) less (1024, 343.5) gives (57, 6.5).
view::Field row(Vec2 at, std::string frame, std::string icon, std::string hint, Size size, Vec2 field) {
    return {.at = at,
            .frame = std::move(frame),
            .icon = std::move(icon),
            .hint = std::move(hint),
            .size = size,
            .offset = field - at,
            .lettering = {.font = fonts::bold, .size = 38, .color = colors::white},
            .hintColor = Color::hex(0xd9eff1)};
}

// The number 1 must match the one given to kidFormView in popEditKidView, since the controls are
// found by it.
KidFormControls controls(Group& view) {
    return KidFormControls::of(view, 1);
}

} // namespace

view::View popEditKidView() {
    using namespace view;
    const KidFormLayout form{
        .nickname = row({1024, 343.5}, "name_field", "nickname_icon", "nickName", {668, 70}, {1081, 350}),
        .month = row({995, 493.5}, "month_field_selected", "birthday_icon", "MM", {90, 69}, {1047, 498.5}),
        .year = row({1189, 493.5}, "year_field_selected", "", "YYYY", {133, 69}, {1188.5, 498.5}),
        .birthdayGroup = "birthday_field",
        .gender = {734.5, 493.5}};
    View view{
        Image{.name = "fade", .at = {1024, 768.5}, .size = Size{2730, 1537}},
        Image{.name = "popup_med_bg", .at = {1024, 460.5}},
        Button{.name = "btnClose", .image = "close_btn", .pressed = "close_btn_pressed", .at = {505, 60}},
        Text{"txtEdit",
             "edit",
             {1024, 190},
             {1000, 0},
             {.font = fonts::heading, .size = 84, .color = colors::white}},
        Button{.name = "btnSave",
               .image = "white_btn",
               .pressed = "white_btn_pressed",
               .at = {1024, 719},
               .label = Label{"save",
                              {.font = fonts::heavy, .size = 38, .color = formLook::link},
                              formLook::labelOffset,
                              formLook::labelWidth}},
    };
    // The form goes in last, so that it lies over the fade and the popup's background.
    std::ranges::move(kidFormView(form, 1), std::back_inserter(view));
    return view;
}

PopEditKidController::PopEditKidController(App& app)
    : SceneController(app), credentials_(app.appDelegate.appCredentials), restua_(app.appDelegate.restua) {
    onRelease("btnSave", [this] { save(); });
    onRelease("btnClose", [this] { close(); });
    // The back key closes the popup as Close does; a spinner or an error that takes its place keeps the form.
    scope.on(app.engine.scenes.overlayClosing, [this](const std::string& overlay, const std::string&) {
        // Other overlays closing are ignored, or the typing would be lost when an error popup goes
        // away.
        if (overlay == sceneNames::popEditKid)
            this->app.state.clear(stateKey);
    });
}

void PopEditKidController::postCreate(const SceneEvent&) {
    // Any nickname goes, of any length; the return key keeps its own label.
    controls(sceneGroup()).configure({.nicknameLimit = 0, .nextKeys = false});
}

void PopEditKidController::preShow(const SceneEvent& event) {
    if (event.phase != Phase::will)
        return;
    // Must be set before beneath() is called, which reads it.
    parent_ = event.parent;
    if (KidSlots* slots = beneath())
        slots->toggleNatives(false);

    const auto kept = app.state.get<PopEditKidState>(stateKey);
    // The pointer form of any_cast yields null on other or absent parameters instead of throwing.
    // Given parameters win over the kept slot number, and with neither the number stays as it was.
    if (const auto* given = std::any_cast<PopEditKidParams>(&event.params))
        currentKidNumber = given->kidNumber;
    else if (kept)
        currentKidNumber = kept->kidNumber;

    KidFormControls form = controls(sceneGroup());
    auto& title = object<Text>("txtEdit");
    // A child already in the slot fills the form from its record. Kept typing is used only for an
    // empty slot, where creatingKid also makes save create instead of update.
    if (const std::optional<Kid> kid = credentials_.getKid(currentKidNumber)) {
        title.setText(app.localize("edit", "popEditKid"));
        form.fill(*kid);
        creatingKid = false;
        return;
    }
    title.setText(app.localize("add", "popEditKid"));
    creatingKid = true;
    if (kept) {
        form.nickname.setText(kept->name);
        form.month.setText(kept->month);
        form.year.setText(kept->year);
    }
}

void PopEditKidController::postShow(const SceneEvent& event) {
    if (event.phase != Phase::will)
        return;
    parent_ = event.parent;
    uiUtil::delayTextFieldDisplay(sceneGroup());
}

void PopEditKidController::postHide(const SceneEvent&) {
    app.fieldFocus.clearFocusedField();
}

// Gives null if there is no parent, if it is not a SceneView or if its controller has no KidSlots,
// so callers must test the result.
KidSlots* PopEditKidController::beneath() const {
    auto* screen = dynamic_cast<SceneView*>(parent_.get());
    return screen ? dynamic_cast<KidSlots*>(&screen->controller()) : nullptr;
}

void PopEditKidController::save() {
    // Starts from the stored record, so that what the form does not show, such as the id, survives
    // an update. An empty slot starts from a blank Kid.
    Kid kid = credentials_.getKid(currentKidNumber).value_or(Kid{});
    const KidRowState typed = controls(sceneGroup()).typed();
    // Kept before the age check, because the error popup and the spinner can both displace this
    // form, and preShow reads the slot number back from here.
    app.state.set(stateKey, PopEditKidState{currentKidNumber, typed.txfNicknameField, typed.txfMonthField,
                                            typed.txfYearField});

    // An age that fails the check sends nothing; closing the error brings the native fields
    // beneath back.
    if (!isValidAge(typed.txfMonthField, typed.txfYearField, app.engine.ports.system.wallClock())) {
        app.appController.forwardAction(
            {.showOverlay = sceneNames::popError,
             .params = PopErrorParams{.errorMsg = app.localize("invalidChildAge", "popError"),
                                      .closeCallback = [this] {
                                          if (KidSlots* slots = beneath())
                                              slots->toggleNatives(true);
                                      }}});
        return;
    }
    kid.nickname = typed.txfNicknameField;
    kid.gender = KidFormControls::genderOf(typed.swcSex);
    // The birth month and year travel as typed, beside the record and not in it.
    const TypedKid sent{.kid = kid, .birthMonth = typed.txfMonthField, .birthYear = typed.txfYearField};

    const Parent parent = credentials_.getActiveParent();
    // The parent, the child and the create flag are copied into the request, so a later change to
    // the members cannot alter what is sent.
    behindSpinner(
        app,
        [this, parent, sent, create = creatingKid](RestCallback done) {
            ParentModel model(restua_);
            create ? model.createKid(parent, sent, std::move(done))
                   : model.updateKid(parent, sent, std::move(done));
        },
        [this, slot = currentKidNumber](const RestResult& result) {
            // Another showing may have changed the slot while the request ran, so the reply goes
            // back to the slot it was sent for.
            currentKidNumber = slot;
            saved(result);
        });
}

void PopEditKidController::saved(const RestResult& result) {
    const Kid kid = result.success ? kidFromJson(result.data) : Kid{};
    if (!result.success || kid.id.empty()) { // A success without the child would empty its slot.
        const std::string text = localizedErrorText(app, result.success ? unreadableReply(result) : result);
        app.logger.print("network", text);
        showError(app, text);
        return;
    }
    // The record is stored before the screen beneath is told to update its kids.
    credentials_.setKid(kid, currentKidNumber, referralChannel);
    KidSlots* slots = beneath();
    if (slots)
        slots->updateKids();
    // Removes the overlay only while it is still this popup; otherwise the call would take down
    // whatever has replaced it.
    if (app.engine.scenes.overlayName() == sceneNames::popEditKid)
        app.appController.backAction({.removeOverlay = true});
    if (slots)
        slots->toggleNatives(true);
    // Clears the typing here too, for the case where the popup was no longer up and no close of it
    // was announced.
    app.state.clear(stateKey);
}

void PopEditKidController::close() {
    if (KidSlots* slots = beneath())
        slots->toggleNatives(true);
    app.appController.onTransitionFromButtonPress("btnClose", sceneNames::popEditKid);
    app.state.clear(stateKey);
}

} // namespace quillo
