/*
 * Shows the children of the family as rows and makes the row under the lifting finger the active
 * child. A row's touch listener performs the row's action, which notes the slot in `selectedKid`
 * and redraws the rows. The listener on the fade sees to the rest: it forgets the slot when the
 * finger is off the panel, and at the end of the touch closes the picker and stores the choice.
 */
#include "scenes/entry/pop_kid_picker.hpp"

#include "application/app.hpp"
#include "application/scene_view.hpp"
#include "scenes/entry/title_layout.hpp"

namespace quillo {
namespace {

using namespace engine;
using namespace title;

std::string rowName(int slot) {
    return "btnKid" + std::to_string(slot);
}

} // namespace

view::View popKidPickerView() {
    using namespace view;
    const Lettering label{.font = fonts::heavy, .size = 48, .color = colors::white};
    const Lettering chosen{
        .font = fonts::heavy, .size = 48, .color = Color{12 / 255.0, 131 / 255.0, 144 / 255.0}};
    const Size box{pickerPanel.width() - 80, 0};

    View menu{Image{"menu_background", pickerPanel.centre()}, Image{"kidpicker_iconPressed", kidPickerIconAt},
              Image{"highlight", pickerRow(1).centre()}};
    // Each slot has two texts in the same place: this one in the colour for the chosen row, and a
    // white label in the row's group below. `updateKids` shows one of them at most.
    for (int slot = PopKidPickerController::slots; slot >= 1; --slot)
        menu.push_back(Text{"txtKid" + std::to_string(slot), "kidNumber" + std::to_string(slot),
                            pickerRow(slot).centre(), box, chosen});
    for (int slot = PopKidPickerController::slots; slot >= 1; --slot) {
        const Bounds row = pickerRow(slot);
        menu.push_back(Group{
            rowName(slot) + "Group",
            {},
            {Image{rowName(slot), row.centre(), row.size(), "hitregion"},
             Text{rowName(slot) + "Label", "kidNumber" + std::to_string(slot), row.centre(), box, label}}});
    }
    return {Image{"fade"}, Group{"menu", rightEdge, std::move(menu)}};
}

PopKidPickerController::PopKidPickerController(App& app) : SceneController(app) {
    // A moved touch counts like a new one, so a finger sliding from row 1 to row 2 leaves 2
    // chosen. The end of the touch is ignored here and left to `fadeAction`.
    for (int slot = 1; slot <= slots; ++slot)
        onEvent(rowName(slot), [this, slot](const ActionEvent& event) {
            if (event.phase == TouchPhase::began || event.phase == TouchPhase::moved) {
                selectedKid = slot;
                updateKids(slot);
            }
        });
}

// The host is marked once the picker has shown; the rows are drawn and their listeners set in the
// phase before that.
void PopKidPickerController::postShow(const SceneEvent& event) {
    if (event.phase == Phase::did) {
        if (KidPickerHost* host = hostOf(event))
            host->kidPickerOpen = true;
        return;
    }

    // A choice left from an earlier showing must not switch the child on a touch that chose nothing now.
    selectedKid.reset();
    updateKids(app.appDelegate.appCredentials.getSelectedKidIndex());
    for (int slot = 1; slot <= slots; ++slot) {
        Node& row = object(rowName(slot));
        row.scope().on(row.touch, [this, name = rowName(slot)](const Touch& touch) {
            perform(name + "Action", {touch.phase, name, touch.position});
            return false;
        });
    }
    Node& fade = object("fade");
    fade.scope().on(fade.touch, [this](const Touch& touch) {
        fadeAction(touch);
        return false;
    });
}

void PopKidPickerController::postHide(const SceneEvent& event) {
    if (event.phase != Phase::did)
        return;
    if (KidPickerHost* host = hostOf(event))
        host->kidPickerDismissed();
}

// With children in slots 1 and 2 and 2 chosen, slot 1 shows its row and white label, slot 2 its
// coloured text on the bar, and slot 3 nothing. An empty `chosen` equals no slot, so no row is
// marked.
void PopKidPickerController::updateKids(std::optional<int> chosen) {
    const AppCredentials& credentials = app.appDelegate.appCredentials;
    // The bar moves only to a chosen row; with none it stays where it is, faint, so that the white name
    // on it still reads.
    Node& highlight = object("highlight");
    highlight.tint = Color{}.faded(0.25);
    for (int slot = 1; slot <= slots; ++slot) {
        const std::optional<Kid> kid = credentials.getKid(slot);
        auto& text = object<Text>("txtKid" + std::to_string(slot));
        auto& label = object<Text>(rowName(slot) + "Label");
        Node& row = object(rowName(slot));
        const bool isChosen = kid && chosen == slot;
        text.isVisible = isChosen;
        row.isVisible = label.isVisible = kid && !isChosen;
        if (!kid)
            continue;
        (isChosen ? text : label).setText(kid->nickname);
        if (isChosen) {
            highlight.y = text.y;
            highlight.tint = Color{};
        }
    }
}

// A finger that goes down on row 2 and then slides off the panel clears the choice, so lifting it
// there closes the picker and leaves the active child as it was.
void PopKidPickerController::fadeAction(const Touch& touch) {
    if (touch.phase != TouchPhase::ended) {
        if (!strictlyInside(object("menu_background").contentBounds(), touch.position))
            selectedKid.reset();
        return;
    }
    // Copied before the overlay closes, so that nothing done to the member while closing can
    // change what is stored.
    const std::optional<int> slot = selectedKid;
    app.appController.backAction({.removeOverlay = true});
    if (slot)
        kidSelected(touch, *slot);
}

void PopKidPickerController::kidSelected(const Touch& touch, int slot) {
    if (touch.phase == TouchPhase::ended)
        app.appDelegate.appCredentials.setSelectedKidIndex(slot);
}

// Null when the screen beneath is gone, is no SceneView, or has a controller that is no
// KidPickerHost; the callers then skip the notice.
KidPickerHost* PopKidPickerController::hostOf(const SceneEvent& event) {
    auto* beneath = dynamic_cast<SceneView*>(event.parent.get());
    return beneath ? dynamic_cast<KidPickerHost*>(&beneath->controller()) : nullptr;
}

} // namespace quillo
