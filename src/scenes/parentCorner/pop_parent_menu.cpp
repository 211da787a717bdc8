/*
 * Lays out the drop-down from one table of rows and turns touches into a change of screen. The
 * view, the handlers and the highlight build their object names from a row's key, so a new row
 * needs texts and pictures named in the same pattern. A row's handler stores the choice in
 * destination; the backdrop, which gets the same touch afterwards, drops that choice or closes the
 * menu and acts on it. preShow prepares a showing by clearing the last choice and marking the
 * current screen's row.
 */
#include "scenes/parentCorner/pop_parent_menu.hpp"

#include "application/app.hpp"
#include "application/scene_names.hpp"
#include "application/scene_view.hpp"

namespace quillo {
namespace {

using namespace engine;

constexpr double rowX = 1858.5;
constexpr double firstRowY = 176;
constexpr double rowStep = 110;
constexpr Size rowSize{379, 110};

// The text must not be empty, as front() is undefined then. "About" becomes "about"; the cast to
// unsigned char keeps std::tolower defined for bytes above 127.
std::string lowerFirst(std::string text) {
    text.front() = static_cast<char>(std::tolower(static_cast<unsigned char>(text.front())));
    return text;
}

/// The sibling editions' row has a longer name for its text and its button picture than for its objects.
std::string longKey(const std::string& key) {
    return key == "More" ? "moreApps" : lowerFirst(key);
}

// The step equals the row height, so rows meet without a gap: index 0 gives 176, index 3 gives 176
// + 3 * 110 = 506.
double rowY(std::size_t index) {
    return firstRowY + rowStep * static_cast<double>(index);
}

// A point exactly on an edge counts as outside.
bool strictlyInside(const Bounds& bounds, Vec2 point) {
    return point.x > bounds.xMin && point.x < bounds.xMax && point.y > bounds.yMin && point.y < bounds.yMax;
}

} // namespace

const std::vector<PopParentMenuController::Row>& PopParentMenuController::rows() {
    static const std::vector<Row> all{{"About", sceneNames::about},
                                      {"Account", sceneNames::account},
                                      {"More", sceneNames::moreApps},
                                      {"Support", sceneNames::support}};
    return all;
}

view::View popParentMenuView() {
    using namespace view;
    const Lettering white{.font = fonts::heavy, .size = 48, .color = colors::white, .align = Align::left};
    Lettering teal = white;
    teal.color = Color{12 / 255.0, 131 / 255.0, 144 / 255.0};
    // Right of the row's icon.
    const Vec2 textOffset{45, 0};
    const Size textBox{281, 0};

    const auto& rows = PopParentMenuController::rows();
    View menu{Image{"menu_background", {1859, 332}}};
    // A row has two looks in the same place, a highlight with teal text and a button with white
    // text; updateSelectionState shows one and hides the other.
    for (std::size_t i = 0; i < rows.size(); ++i)
        menu.push_back(Image{.name = lowerFirst(rows[i].key) + "Highlight", .at = {rowX, rowY(i)}});
    for (const std::size_t i : {3, 1, 2, 0}) {
        const std::string& key = rows[i].key;
        const Vec2 at{rowX, rowY(i)};
        menu.push_back(Text{"txt" + key, longKey(key), at + textOffset, textBox, teal});
        menu.push_back(
            Group{.name = "btn" + key + "Group",
                  .children = {
                      Image{.name = "btn" + key, .at = at, .size = rowSize, .image = longKey(key) + "_btn"},
                      Text{"btn" + key + "Label", longKey(key), at + textOffset, textBox, white}}});
    }
    return {Image{"fade"}, Group{"menu", rightEdge, std::move(menu)}};
}

PopParentMenuController::PopParentMenuController(App& app) : SceneController(app) {
    for (const Row& row : rows())
        onEvent("btn" + row.key, [this, destination = row.destination](const ActionEvent& event) {
            forwardAction(event, destination);
        });
    onEvent("btnDismiss", [this](const ActionEvent& event) { btnDismissAction(event); });
}

void PopParentMenuController::postCreate(const SceneEvent&) {
    // Rows pass every touch on to the backdrop, which decides whether it closes the menu.
    for (const Row& row : rows()) {
        Node& button = object("btn" + row.key);
        button.scope().on(button.touch, [this, name = "btn" + row.key](const Touch& touch) {
            perform(name + "Action", {touch.phase, name, touch.position});
            return false;
        });
    }
    Node& fade = object("fade");
    fade.scope().on(fade.touch, [this](const Touch& touch) {
        perform("btnDismissAction", {touch.phase, "fade", touch.position});
        return false;
    });
}

void PopParentMenuController::preShow(const SceneEvent& event) {
    if (event.phase != Phase::will)
        return;
    closeCallback_ = event.paramsAs<PopParentMenuParams>().closeCallback;
    destination.reset(); // A choice of an earlier showing must not lead anywhere now.
    // If what lies beneath is no SceneView, the name stays empty, no row matches and all rows show
    // as buttons.
    const auto* beneath = dynamic_cast<const SceneView*>(event.parent.get());
    updateSelectionState(beneath ? beneath->sceneName() : std::string());
}

void PopParentMenuController::forwardAction(const ActionEvent& event, const std::string& sceneName) {
    if (event.phase == TouchPhase::cancelled)
        return;
    // This runs before the backdrop sees the same touch, so when the finger lifts the choice is
    // already set as the menu closes.
    destination = sceneName;
    updateSelectionState(sceneName);
}

void PopParentMenuController::updateSelectionState(const std::string& sceneName) {
    for (const Row& row : rows()) {
        const bool current = row.destination == sceneName;
        object("btn" + row.key).isVisible = object("btn" + row.key + "Label").isVisible = !current;
        object("txt" + row.key).isVisible = object(lowerFirst(row.key) + "Highlight").isVisible = current;
    }
}

void PopParentMenuController::btnDismissAction(const ActionEvent& event) {
    if (event.phase != TouchPhase::ended) {
        // The test is against the whole menu, not one row, so a finger that slides within it keeps
        // a choice.
        if (!strictlyInside(object("menu_background").contentBounds(), event.position))
            destination.reset();
        return;
    }
    if (const Callback callback = closeCallback_)
        callback();
    // The overlay goes first, then the move to the new screen. With no choice the menu just closes
    // and the screen beneath stays.
    app.appController.backAction({.removeOverlay = true});
    if (destination)
        app.appController.forwardAction({.gotoScene = *destination});
}

} // namespace quillo
