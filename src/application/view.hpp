#pragma once

#include "engine/display/screen.hpp"
#include "lib/ui/edit_field.hpp"
#include "lib/ui/switch_control.hpp"
#include "lib/ui/ui_extensions.hpp"

namespace quillo {
class SceneView;
}

/// A view is a list of what a screen shows, from back to front:
///
///     View{Image{"fade"},
///          Text{.name = "txtHeader", .key = "header", .at = {1024, 500}, .lettering = title},
///          Button{.name = "btnContinue", .image = "white_btn", .pressed = "white_btn_pressed",
///                 .at = {1024, 1000}, .label = Label{"continue", caption}}}
///
/// Pictures come from the screen's own folder, texts from its own group, and each control calls the
/// controller's action of its name.
namespace quillo::view {

/// Anything with a `build(SceneView&, engine::Group& parent) const` can stand in a view.
class Element {
public:
    template <class Description>
    requires requires(const Description& description, SceneView& scene, engine::Group& parent) {
        description.build(scene, parent);
    }
    Element(Description description) // NOLINT(google-explicit-constructor): views list bare descriptions.
        : build_([description = std::move(description)](SceneView& scene, engine::Group& parent) {
              description.build(scene, parent);
          }) {}

    void operator()(SceneView& scene, engine::Group& parent) const { build_(scene, parent); }

private:
    std::function<void(SceneView&, engine::Group&)> build_;
};

using View = std::vector<Element>;

void build(const View& view, SceneView& scene, engine::Group& parent);

inline constexpr Edges leftEdge{.left = true};
inline constexpr Edges rightEdge{.right = true};

struct Group {
    std::string name;
    Edges edges;
    View children;
    bool still = false; ///< For a backdrop: drawn as one picture while nothing in it changes.

    void build(SceneView& scene, engine::Group& parent) const;
};

struct Image {
    std::string name;
    engine::Vec2 at = engine::Screen::centre;
    std::optional<engine::Size> size;
    std::string image; ///< Its name, unless given.
    /// Every phase of a touch on it goes to the controller's action of its name, which claims the touch.
    bool hearsTouch = false;

    void build(SceneView& scene, engine::Group& parent) const;
};

/// By default it covers the widest screen.
struct Rect {
    std::string name;
    engine::Color fill;
    double alpha = 1;
    engine::Bounds area = engine::Bounds::around(engine::Screen::centre, engine::Screen::widest);

    void build(SceneView& scene, engine::Group& parent) const;
};

struct Lettering {
    std::string font = fonts::heavy;
    double size = 36;
    engine::Color color;
    engine::Align align = engine::Align::center;
};

struct Text {
    std::string name;
    std::string key; ///< Empty for a text that the controller fills.
    engine::Vec2 at = engine::Screen::centre;
    engine::Size box; ///< 0 for as wide, or as high, as its lines.
    Lettering lettering;

    void build(SceneView& scene, engine::Group& parent) const;
};

struct Label {
    std::string key;
    Lettering lettering;
    engine::Vec2 offset; ///< From the button's centre.
    double width = 0;
};

/// With a label, "btnConfirm" lies with "btnConfirmLabel" in a group "btnConfirmGroup".
struct Button {
    std::string name;
    std::string image;
    std::string pressed;
    engine::Vec2 at = engine::Screen::centre;
    std::optional<Label> label;
    Edges edges;

    void build(SceneView& scene, engine::Group& parent) const;
};

/// Its action is optional: controllers mostly just read it.
struct Switch {
    std::string name;
    engine::Vec2 at = engine::Screen::centre;
    SwitchOptions::Option option1;
    SwitchOptions::Option option2;

    void build(SceneView& scene, engine::Group& parent) const;
};

/// A form's row: its frame picture, an icon at the frame's left end, and over them an edit field named
/// `name` whose hint is the text of `hint`. The field holds the two pictures as `frame` and `icon`; its
/// listener is the controller's action of its name.
struct Field {
    std::string name;
    engine::Vec2 at = engine::Screen::centre; ///< The centre of the frame.
    std::string frame;                        ///< The frame's picture.
    std::string icon;                         ///< None when empty.
    std::string hint;
    engine::Size size{700, 70}; ///< The field's.
    engine::Vec2 offset;        ///< Of the field's centre from the frame's; by default right of the icon.
    Lettering lettering{.font = fonts::bold, .size = 36};
    engine::Color hintColor{0.5, 0.5, 0.5};

    void build(SceneView& scene, engine::Group& parent) const;
};

struct Skeleton {
    std::string name;
    std::string rig;
    engine::Vec2 at = engine::Screen::centre;

    void build(SceneView& scene, engine::Group& parent) const;
};

struct Scroll {
    std::string name;
    engine::Bounds frame;
    View children;

    void build(SceneView& scene, engine::Group& parent) const;
};

} // namespace quillo::view
