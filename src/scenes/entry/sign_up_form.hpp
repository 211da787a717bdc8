#pragma once

#include "application/view.hpp"
#include "scenes/common/form_look.hpp"

namespace quillo {

class AppController;

/// The forms of the sign-up keep what was typed in `App::state` under these names.
namespace signUpForms {
inline const std::string createAccount = "sceneCreateAccount";
inline const std::string addKid = "sceneAddKid";
inline const std::string signIn = "popSignIn";
} // namespace signUpForms

/// How step 1 hands the parent to step 2: as typed, or all empty after Skip.
struct SceneAddKidParams {
    std::string name;
    std::string email;
    std::string password;

    friend bool operator==(const SceneAddKidParams&, const SceneAddKidParams&) = default;
};

namespace signUpLook {
using formLook::ink;
using formLook::quiet;
/// What is typed into the rows, and their hints.
inline constexpr engine::Color inkLight = engine::Color::hex(0x604a78);

/// The middle of the left panel's texts and picture.
inline constexpr double panelCentre = 380;

/// The coloured panel at the left of a sign-up step, with its picture and its three texts, each a name and
/// a key. It keeps to the left edge of the screen.
struct Panel {
    std::string panel;
    std::string picture;
    std::pair<std::string, std::string> step;
    std::pair<std::string, std::string> title;
    std::pair<std::string, std::string> detail;

    void build(SceneView& scene, engine::Group& parent) const;
};

/// A row of a sign-up form. What is typed and the hint share one colour.
struct Row {
    std::string name;
    engine::Vec2 at;
    std::string frame;
    std::string icon;
    std::string hint;
    engine::Size size;
    engine::Vec2 offset; ///< Of the field from the frame's centre.

    view::Field field() const;
    void build(SceneView& scene, engine::Group& parent) const { field().build(scene, parent); }
};

/// The label of the privacy button, beside the shield at its left end.
view::Label privacyLabel(const std::string& key);
} // namespace signUpLook

void showPrivacyPolicy(AppController& navigation);

} // namespace quillo
