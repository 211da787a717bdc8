/*
 * Shows the parent's name and email above the rows of children, and sends changes to the service
 * before they reach the save data. Save and delete run their request behind the spinner; a success
 * is written to credentials_, while a failure goes to refused and stores nothing. The text fields
 * are hidden before a popup or request covers the page and shown again afterwards, through
 * toggleNatives. The rows are drawn from credentials_ alone, so updateKids has to run after a
 * child or the selection has changed there.
 */
#include "scenes/parentCorner/scene_account.hpp"

#include "application/app.hpp"
#include "application/scene_names.hpp"
#include "application/scene_view.hpp"
#include "engine/display/text.hpp"
#include "lib/rest/family_records.hpp"
#include "lib/rest/parent_model.hpp"
#include "lib/ui/ui_util.hpp"
#include "lib/utils/string_util.hpp"
#include "scenes/common/form_look.hpp"
#include "scenes/common/popups.hpp"
#include "scenes/common/service_request.hpp"

namespace quillo {
namespace {

using namespace engine;

constexpr double rowX = 567;
constexpr double labelX = 603;
// Indexed by slot - 1, so slot 1 is at 703 and slot 3 at 1043.
constexpr double rowY[] = {703, 873, 1043};
constexpr Size labelBox{680, 0};

const view::Lettering rowLettering{.font = fonts::bold, .size = 36, .align = Align::left};

// Works on a copy, so the shared lettering keeps its own colour.
view::Lettering rowText(Color color) {
    view::Lettering lettering = rowLettering;
    lettering.color = color;
    return lettering;
}

/// A child's row: its select field (or, below the first, the add button in the same place), then the edit
/// and the delete button.
view::Element kidRow(int slot) {
    using namespace view;
    // Slots count from 1 and the number becomes part of each object's name, which is how the
    // handlers and updateKids find the row's parts. Slot 1 has no add button, so nothing may look
    // up btnAddKid1Group.
    const std::string n = std::to_string(slot);
    const double y = rowY[slot - 1];
    View parts;
    if (slot > 1)
        parts.push_back(Group{
            .name = "btnAddKid" + n + "Group",
            .children = {
                Image{.name = "btnAddKid" + n, .at = {rowX, y}, .image = "add_button", .hearsTouch = true},
                Text{"btnAddKid" + n + "Label", "addKid", {labelX, y}, labelBox, rowText(formLook::quiet)}}});
    parts.push_back(Group{
        .name = "btnSelectKid" + n + "Group",
        .children = {
            Image{.name = "btnSelectKid" + n, .at = {rowX, y}, .image = "nickname_field", .hearsTouch = true},
            Text{"btnSelectKid" + n + "Label", "nickname", {labelX, y}, labelBox, rowText(colors::white)}}});
    parts.push_back(
        Button{.name = "btnEdit" + n, .image = "edit_icon", .pressed = "edit_iconPressed", .at = {1060, y}});
    parts.push_back(Button{
        .name = "btnDelete" + n, .image = "delete_btn", .pressed = "delete_btnPressed", .at = {1157, y}});
    return Group{.name = "kid_" + n, .children = std::move(parts)};
}

view::Field parentField(std::string name, double x, std::string icon, std::string hint) {
    return {.name = std::move(name),
            .at = {x, 423.5},
            .frame = "name_field",
            .icon = std::move(icon),
            .hint = std::move(hint),
            .size = {702, 70},
            .offset = {36, 9},
            .lettering = {.font = fonts::bold, .size = 36, .color = colors::white},
            .hintColor = Color::hex(0xd9eff1)};
}

view::Text heading(std::string name, std::string key, double y) {
    return {std::move(name),
            std::move(key),
            {500, y},
            {700, 0},
            {.font = fonts::heavy, .size = 48, .color = formLook::ink, .align = Align::left}};
}

} // namespace

// The parts of the selected look are placed on the third row only as a start. What counts is their
// distance from each other, which buildSelectedGroup keeps when it joins them into a group that
// can move to any row.
view::View sceneAccountView() {
    using namespace view;
    const Lettering buttonLabel{.font = fonts::bold, .size = 48, .color = colors::white};
    return {
        Image{.name = "panel_gray", .at = {1024, 843.5}},
        Group{.name = "kidSelected",
              .children = {Image{.name = "name_field_selected", .at = {rowX, rowY[2]}},
                           Image{.name = "nickname_icon_selected", .at = {208.5, rowY[2]}},
                           Text{"txtSelectedNickname",
                                "selectedNickname",
                                {labelX, rowY[2]},
                                labelBox,
                                rowText(formLook::link)}}},
        kidRow(3),
        kidRow(2),
        kidRow(1),
        parentCornerHeader(),
        heading("txtAccount", "Account", 310),
        parentField("txfName", 567, "name_icon", "name"),
        parentField("txfEmail", 1427, "email_field_icon", "email"),
        heading("txtChildren", "Children", 580.5),
        Button{.name = "btnSave",
               .image = "next_btn",
               .pressed = "next_btnPressed",
               .at = {398, 1297},
               .label = Label{"save", buttonLabel, formLook::labelOffset, 440}},
        Button{.name = "btnSignOut",
               .image = "signOut_btn",
               .pressed = "signOut_btnPressed",
               .at = {921.5, 1297},
               .label = Label{"signOut",
                              {.font = fonts::bold, .size = 48, .color = formLook::quiet},
                              formLook::labelOffset,
                              440}},
        Text{"txtSaved",
             "changesSaved",
             {699, 1441.5},
             {1100, 0},
             {.font = fonts::bold, .size = 28, .color = formLook::link, .align = Align::left}},
    };
}

SceneAccountController::SceneAccountController(App& app)
    : ParentCornerController(app, {.beforeExit = [this] { checkForEdits(); },
                                   .beforeOverlay = [this] { toggleNatives(false); },
                                   .afterOverlay = [this] { toggleNatives(true); }}),
      credentials_(app.appDelegate.appCredentials),
      restua_(app.appDelegate.restua),
      sessionGenerator_(app.appDelegate.sessionGenerator) {
    // Add and edit share editAction: both open the same popup for the slot, and the popup tells an
    // empty slot from a filled one.
    for (int slot = 1; slot <= kidSlots; ++slot) {
        const std::string n = std::to_string(slot);
        onEvent("btnSelectKid" + n, [this, slot](const ActionEvent& event) { btnSelectKid(event, slot); });
        onEvent("btnEdit" + n, [this, slot](const ActionEvent& event) { editAction(event, slot); });
        onEvent("btnDelete" + n, [this, slot](const ActionEvent& event) { deleteAction(event, slot); });
        if (slot > 1)
            onEvent("btnAddKid" + n, [this, slot](const ActionEvent& event) { editAction(event, slot); });
    }
    onEvent("btnSave", [this](const ActionEvent& event) { btnSaveAction(event); });
    onEvent("btnSignOut", [this](const ActionEvent& event) { btnSignOutAction(event); });
    // The "saved" note is about the last save, so it goes as soon as the parent starts typing in
    // either field.
    const auto hideSaved = [this](const EditFieldEvent& event) {
        if (event.phase == FieldPhase::began)
            object("txtSaved").isVisible = false;
    };
    onField("txfName", hideSaved);
    onField("txfEmail", hideSaved);

    // However a popup over this screen closes, the back key included, the fields come back once no other
    // stands in its place.
    scope.on(app.engine.scenes.overlayClosing, [this](const std::string&, const std::string&) {
        // The zero delay lets the current call finish first, so that overlayName is read after the
        // closing and not in the middle of it. If one popup has been replaced by another, the name
        // is not empty and the fields stay hidden.
        scope.after(0ms, [this] {
            if (this->app.engine.scenes.overlayName().empty())
                toggleNatives(true);
        });
    });
}

void SceneAccountController::postShow(const SceneEvent& event) {
    // The earlier phase, handled below, fills the page; this one runs once the screen is up and
    // only displays the fields.
    if (event.phase == Phase::did) {
        uiUtil::displayTextFields(sceneGroup());
        app.engine.scenes.loadScene(sceneNames::popSpinner); // So that it shows at once later.
        return;
    }
    EditField& name = object<EditField>("txfName");
    EditField& email = object<EditField>("txfEmail");
    name.setVisible(true);
    email.setVisible(true);
    uiUtil::configureTextFieldsForDelay(sceneGroup());
    // Each showing starts from the stored values, with empty text where there is none. Text typed
    // but not saved does not come back.
    const Parent parent = credentials_.getActiveParent();
    name.setText(parent.name.value_or(""));
    email.setText(parent.email.value_or(""));
    name.nextField = email;
    email.maxChars = 254;
    // The selected group has to exist before updateKids, which looks it up by name to hide and
    // move it.
    buildSelectedGroup();
    updateKids();
    object("txtSaved").isVisible = false;
}

void SceneAccountController::postHide(const SceneEvent& event) {
    if (event.phase == Phase::will)
        for (const char* field : {"txfName", "txfEmail"})
            object<EditField>(field).setVisible(false);
    // Outside the condition above, so the focus is cleared in both phases.
    app.fieldFocus.clearFocusedField();
}

// False as well while there is no scene. Replies and callbacks can come late, so they ask this
// before they touch what is on the page.
bool SceneAccountController::isCurrent() const {
    return scene && app.engine.scenes.currentScene() == scene.get();
}

void SceneAccountController::toggleNatives(bool show) {
    // Without this, a popup's callback or a late reply could bring the fields up while another
    // screen is shown.
    if (!isCurrent())
        return;
    for (const char* field : {"txfName", "txfEmail"})
        object<EditField>(field).setVisible(show);
}

// Compares nothing: it overwrites whatever was typed with the stored name and email and returns
// false every time. The constructor runs it as beforeExit and ignores the result.
bool SceneAccountController::checkForEdits() {
    const Parent parent = credentials_.getActiveParent();
    object<EditField>("txfName").setText(parent.name.value_or(""));
    object<EditField>("txfEmail").setText(parent.email.value_or(""));
    return false;
}

void SceneAccountController::buildSelectedGroup() {
    Group& view = sceneGroup();
    Node& field = object("name_field_selected");
    Group* selected = view.find<Group>("selectedGroup");
    // The group is built on the first showing and found by name on later ones, so the parts are
    // moved into it only once.
    if (!selected) {
        selected = &view.add<Group>();
        selected->name = "selectedGroup";
        // Taken as a copy before the loop, because the field itself is the first member moved and
        // ends at 0, 0.
        const Vec2 origin = field.position();
        for (const char* member : {"name_field_selected", "nickname_icon_selected", "txtSelectedNickname"}) {
            Node& node = object(member);
            // The place is read before the insert and turned into a distance from the field: the
            // icon gets 208.5 - 567 = -358.5, the text 603 - 567 = 36. Moving the group to the
            // origin afterwards leaves everything where it was on the page.
            const Vec2 at = node.position() - origin;
            selected->insert(node);
            node.moveTo(at);
        }
        selected->moveTo(origin);
    }
    view.insert(*selected); // In front of everything else.
}

void SceneAccountController::placeSelected(int slot) {
    // The group's origin is the selected field's centre, so it lands right on the row's own field.
    object("selectedGroup").moveTo(row("btnSelectKid", slot).position());
}

void SceneAccountController::updateKids() {
    const int selected = credentials_.getSelectedKidIndex();
    // Hidden first and shown again only when the selected slot holds a child, so an empty selected
    // slot leaves no highlight behind.
    object("selectedGroup").isVisible = false;
    // The last filled slot so far. It starts at 1 even if slot 1 is empty, so that slot 2 can
    // still offer its add button.
    int last = 1;
    for (int slot = 1; slot <= kidSlots; ++slot) {
        const std::optional<Kid> kid = credentials_.getKid(slot);
        const std::string n = std::to_string(slot);
        const auto showAdd = [&](bool show) {
            if (slot > 1)
                object("btnAddKid" + n + "Group").isVisible = show;
        };
        if (!kid) {
            object("btnSelectKid" + n + "Group").isVisible = false;
            row("btnEdit", slot).isVisible = false;
            row("btnDelete", slot).isVisible = false;
            // Only the slot right after the last filled one offers to add. With just child 1, slot
            // 2 gives 2 - 1 = 1 and shows the button, while slot 3 gives 3 - 1 = 2 and hides it.
            // With children 1 and 2, slot 3 shows it.
            if (slot - last == 1)
                showAdd(true);
            else if (slot != last)
                showAdd(false);
            continue;
        }
        showAdd(false);
        object("btnSelectKid" + n + "Group").isVisible = true;
        row("btnEdit", slot).isVisible = true;
        // The selected child's name goes into the group that covers the row, and its delete button
        // is hidden, so another child has to be selected before this one can be deleted. The other
        // rows get the name on their own label.
        if (slot == selected) {
            placeSelected(slot);
            object("selectedGroup").isVisible = true;
            object<Text>("txtSelectedNickname").setText(kid->nickname);
            row("btnDelete", slot).isVisible = false;
        } else {
            object<Text>("btnSelectKid" + n + "Label").setText(kid->nickname);
            row("btnDelete", slot).isVisible = true;
        }
        last = slot;
    }
}

void SceneAccountController::btnSelectKid(const ActionEvent& event, int slot) {
    if (event.phase != TouchPhase::ended)
        return;
    // Stored first, because updateKids reads the selection back from credentials_.
    credentials_.setSelectedKidIndex(slot);
    placeSelected(slot);
    updateKids();
}

void SceneAccountController::showOverPage(const std::string& popup, std::any params) {
    // Hidden before the popup opens; the popup's callbacks or the overlayClosing handler bring the
    // fields back.
    toggleNatives(false);
    app.appController.forwardAction({.showOverlay = popup, .params = std::move(params)});
}

void SceneAccountController::showErrorOverPage(const std::string& message) {
    showOverPage(sceneNames::popError,
                 PopErrorParams{.errorMsg = message, .closeCallback = [this] { toggleNatives(true); }});
}

void SceneAccountController::editAction(const ActionEvent& event, int slot) {
    if (event.phase != TouchPhase::ended)
        return;
    // A child is added or edited on the service under its parent, so there must be a saved
    // account, known by its id. Without one the parent gets a message instead of the popup.
    if (!credentials_.getActiveParent().id) {
        showErrorOverPage(app.localize("parentAccount", "popError"));
        return;
    }
    showOverPage(sceneNames::popEditKid, PopEditKidParams{slot});
}

void SceneAccountController::deleteAction(const ActionEvent& event, int slot) {
    if (event.phase != TouchPhase::ended)
        return;
    // Runs only after the parent has confirmed, and reads parent and child at that moment rather
    // than when the button was pressed.
    const auto confirmed = [this, slot] {
        const Parent parent = credentials_.getActiveParent();
        const Kid kid = credentials_.getKid(slot).value_or(Kid{});
        // The request holds its own copies of parent and child, since the local ones are gone once
        // this callback returns.
        behindSpinner(
            app,
            [this, parent, kid](RestCallback done) {
                ParentModel(restua_).deleteKid(parent, kid, std::move(done));
            },
            [this, slot](const RestResult& result) { kidDeleted(result, slot); });
    };
    showOverPage(
        sceneNames::popConfirmation,
        PopConfirmationParams{.closeCallback = confirmed, .cancelCallback = [this] { toggleNatives(true); }});
}

void SceneAccountController::kidDeleted(const RestResult& result, int slot) {
    // On failure the child stays in its slot, so the page and the service still agree.
    if (!result.success)
        return refused(result);
    toggleNatives(true);
    // Whatever the body says, the child is gone from the service, and so from this slot.
    handleKidDelete(slot);
    // The stored data changes even if the family has moved on; only the redrawing needs this
    // screen to be the current one.
    if (isCurrent())
        updateKids();
}

void SceneAccountController::handleKidDelete(int slot) {
    const ActivityKeys& keys = app.settings().activityKeys;
    credentials_.deleteKidSlot(slot, {keys.castle, keys.fishy, keys.pitchy, keys.metagame});
}

void SceneAccountController::btnSaveAction(const ActionEvent& event) {
    if (event.phase != TouchPhase::ended)
        return;
    const Parent stored = credentials_.getActiveParent();
    const std::string name = object<EditField>("txfName").getText();
    // Lower case, so the same address typed with capitals is sent in one form.
    const std::string email = lowerCase(object<EditField>("txfEmail").getText());
    toggleNatives(false);
    // An id means that the account already exists on the service, so it is updated; otherwise a
    // new one is created below.
    if (stored.id) {
        // Starting from the stored record keeps its id and its old email; the typed address
        // travels separately in newEmail.
        Parent change = stored;
        change.name = name;
        change.newEmail = email;
        behindSpinner(
            app, [this, change](RestCallback done) { ParentModel(restua_).update(change, std::move(done)); },
            [this, password = stored.password.value_or("")](const RestResult& result) {
                parentSaved(result, password);
            });
        return;
    }
    // A child already in slot 1 is sent along with the new account; if the slot is empty, the list
    // is empty.
    const std::optional<Kid> first = credentials_.getKid(1);
    const Parent account{.name = name,
                         .email = email,
                         .password = sessionGenerator_.secureKey(generatedPasswordLength),
                         .kids = first ? std::vector{*first} : std::vector<Kid>{},
                         .referralChannel = referralChannel,
                         .locale = app.systemInfo.getLocale(),
                         .app = app.settings().appKey};
    behindSpinner(
        app, [this, account](RestCallback done) { ParentModel(restua_).save(account, std::move(done)); },
        [this, password = *account.password](const RestResult& result) { parentSaved(result, password); });
}

void SceneAccountController::parentSaved(const RestResult& result, const std::string& password) {
    if (!result.success)
        return refused(result);
    toggleNatives(true);
    Parent parent = parentFromJson(result.data);
    // Set after parsing and before storing, so that the stored record carries the password the
    // caller used.
    parent.password = password;
    credentials_.setActiveParent(parent, referralChannel);
    // The account is stored in any case; only the note depends on the page still being shown.
    if (isCurrent())
        object("txtSaved").isVisible = true;
}

void SceneAccountController::refused(const RestResult& result) {
    const std::string text = localizedErrorText(app, result);
    // Logged even when the screen is no longer current and no popup appears.
    app.logger.print("network", text);
    // Nothing is stored; a reply that comes after the family has left this screen shows nothing.
    if (isCurrent())
        showErrorOverPage(text);
}

void SceneAccountController::btnSignOutAction(const ActionEvent& event) {
    if (event.phase != TouchPhase::ended)
        return;
    // Only a confirmed popup goes on to sign out, by passing the button's name and this scene to
    // the app controller. Cancelling just brings the fields back.
    showOverPage(
        sceneNames::popConfirmation,
        PopConfirmationParams{
            .closeCallback =
                [this] { app.appController.onTransitionFromButtonPress("btnSignOut", sceneNames::account); },
            .cancelCallback = [this] { toggleNatives(true); }});
}

} // namespace quillo
