/*
 * Turns a screen's list of elements into engine objects and connects them to the controller's
 * actions. Each element adds its object to the parent it is given, under its own name, by which
 * the controller finds it later. Groups and scroll views build their children the same way inside
 * themselves. Touches and edits go back to the controller as the element's name with "Action"
 * after it.
 */
#include "application/view.hpp"

#include "application/app.hpp"
#include "application/scene_view.hpp"
#include "engine/display/shapes.hpp"
#include "engine/widgets/scroll_view.hpp"

namespace quillo::view {
namespace {

template <class T>
T& put(T& object, const std::string& name, engine::Vec2 at) {
    object.name = name;
    object.moveTo(at);
    return object;
}

// The control's name is copied, while the controller is held by reference; the view shares its
// ownership. A touch on "btnContinue" performs "btnContinueAction".
auto actionOf(SceneView& scene, const std::string& control) {
    return [&controller = scene.controller(), control](const engine::Touch& touch) {
        controller.perform(control + "Action", {touch.phase, control, touch.position});
    };
}

} // namespace

void build(const View& view, SceneView& scene, engine::Group& parent) {
    for (const Element& element : view)
        element(scene, parent);
}

void Group::build(SceneView& scene, engine::Group& parent) const {
    // Starts at the origin; the edges are applied last, when the children are already in the
    // group.
    auto& group = put(parent.add<engine::Group>(), name, {});
    group.isStill = still;
    view::build(children, scene, group);
    scene.app().ui.positionRelative(group, edges);
}

void Image::build(SceneView& scene, engine::Group& parent) const {
    auto& picture =
        put(parent.add<engine::Image>(scene.imagePath(image.empty() ? name : image), size), name, at);
    if (!hearsTouch)
        return;
    // Checked while building, so a forgotten action shows when the screen is made and not at the
    // first touch.
    if (!scene.controller().hasAction(name + "Action"))
        throw std::logic_error(scene.sceneName() + " has no action for " + name);
    picture.scope().on(picture.touch, [act = actionOf(scene, name)](const engine::Touch& touch) {
        act(touch);
        return true;
    });
}

void Rect::build(SceneView&, engine::Group& parent) const {
    // Objects are placed by their centre, so the area is turned into a size and a centre.
    put(parent.add<engine::Rect>(area.size(), fill), name, area.centre()).alpha = alpha;
}

void Text::build(SceneView& scene, engine::Group& parent) const {
    // A text without a key gets no localised text; with one, it is looked up in the group named
    // after the view.
    const auto localText = key.empty() ? std::nullopt : std::optional(LocalText{key, scene.viewName()});
    const TextOptions options{.localText = localText,
                              .id = name,
                              .at = at,
                              .width = box.width,
                              .height = box.height,
                              .font = lettering.font,
                              .fontSize = lettering.size,
                              .align = lettering.align,
                              .color = lettering.color};
    scene.app().ui.newText(parent, options).name = name;
}

void Button::build(SceneView& scene, engine::Group& parent) const {
    if (label) {
        // A labelled button is built as a group of a plain button and a text. The inner button has
        // no label, so the recursion ends there. Button "btnX" gives "btnXGroup" and "btnXLabel"
        // besides, and the edges go to the group so that both parts move together. At (100, 50)
        // with an offset of (0, 40), the label is at (100, 90).
        const View parts{
            Button{name, image, pressed, at},
            Text{name + "Label", label->key, at + label->offset, {label->width, 0}, label->lettering}};
        return Group{name + "Group", edges, parts}.build(scene, parent);
    }
    if (!scene.controller().hasAction(name + "Action"))
        throw std::logic_error(scene.sceneName() + " has no action for " + name);

    UiExtensions& ui = scene.app().ui;
    auto& button =
        put(ui.newButton(parent, {.id = name, .look = {scene.imagePath(image), scene.imagePath(pressed)}}),
            name, at);
    ui.positionRelative(button, edges);
    button.scope().on(button.released, actionOf(scene, name));
}

void Switch::build(SceneView& scene, engine::Group& parent) const {
    // Works on a copy, in which the picture names are replaced by full paths; the element keeps
    // its short names.
    SwitchOptions options{option1, option2};
    for (auto* option : {&options.option1, &options.option2})
        for (auto* picture : {&option->unselected.back, &option->unselected.icon, &option->selected.back,
                              &option->selected.icon})
            picture->img = scene.imagePath(picture->img);
    // Unlike a button, a switch may go without an action.
    if (scene.controller().hasAction(name + "Action"))
        options.listener = actionOf(scene, name);
    put(newSwitch(scene.app().ui, parent, options), name, at);
}

void Field::build(SceneView& scene, engine::Group& parent) const {
    auto& framePicture = put(parent.add<engine::Image>(scene.imagePath(frame)), name + "Frame", at);
    // Measured once the frame is in place, as the icon and the text are laid out from these
    // bounds.
    const engine::Bounds frameBounds = framePicture.contentBounds();
    engine::Image* iconPicture = nullptr;
    if (!icon.empty()) {
        iconPicture = &parent.add<engine::Image>(scene.imagePath(icon));
        iconPicture->name = name + "Icon";
        // The icon is centred in a square as wide as the frame is high: a frame from x = 100 with
        // height 60 puts it at 130.
        iconPicture->moveTo({frameBounds.xMin + frameBounds.height() / 2, frameBounds.centre().y});
    }
    // The text starts just right of the icon, which fills the frame's left end, and keeps off the right end.
    const double besideIcon = std::min(frameBounds.xMin + frameBounds.height() + 8 + size.width / 2,
                                       frameBounds.xMax - 16 - size.width / 2);
    // An offset, or the lack of an icon, overrides the place beside the icon. For a frame from 100
    // to 500 with height 60, a text 300 wide is centred at min(318, 334) = 318, and one 340 wide
    // at min(338, 314) = 314, held back by the right end.
    const engine::Vec2 centre =
        offset == engine::Vec2{} && iconPicture ? engine::Vec2{besideIcon, at.y} : at + offset;

    SceneController& controller = scene.controller();
    const std::string action = name + "Action";
    EditFieldOptions options{.x = centre.x,
                             .y = centre.y,
                             .width = size.width,
                             .height = size.height,
                             .hint = hint.empty() ? "" : scene.app().localize(hint, scene.viewName()),
                             .fontScale = 1,
                             .editFontColor = lettering.color,
                             .editHintColor = hintColor,
                             .labelFont = lettering.font,
                             .labelFontSize = lettering.size,
                             .editFont = lettering.font,
                             .editFontSize = lettering.size};
    // Looked up once, here, so a field action defined after the view is built is not heard.
    if (controller.hasFieldAction(action))
        options.listener = [&controller, action](const EditFieldEvent& event) {
            controller.performField(action, event);
        };
    auto& field = scene.app().editFields.newEditField(parent, options);
    field.name = name;
    // The frame picture added above serves as the background instead.
    field.hasBackground = false;
    field.frame = framePicture;
    if (iconPicture)
        field.icon = *iconPicture;
}

void Skeleton::build(SceneView& scene, engine::Group& parent) const {
    // If no skeleton could be made, nothing of this name exists, and the controller's object()
    // would throw for it.
    if (const auto skeleton = scene.app().spineManager.createSpineView(parent, rig))
        put(*skeleton, name, at);
}

void Scroll::build(SceneView& scene, engine::Group& parent) const {
    // Placed by its minimum corner, unlike the rectangle above, which goes by its centre. The
    // children go into the content, not into the scroll view itself.
    auto& scrollView = put(parent.add<engine::ScrollView>(frame.size()), name, {frame.xMin, frame.yMin});
    view::build(children, scene, scrollView.content());
}

} // namespace quillo::view
