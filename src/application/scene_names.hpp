#pragma once

#include <string>

/// The names under which the navigation knows the screens. A part that begins with "pop" marks a popup.
namespace quillo::sceneNames {

inline const std::string intro = "lib.scenes.sceneIntro";
inline const std::string welcome = "scenes.sceneWelcome";
inline const std::string title = "scenes.sceneTitle";
inline const std::string createAccount = "lib.scenes.sceneCreateAccount";
inline const std::string account = "lib.scenes.sceneAccount";
inline const std::string activityMenu = "lib.scenes.sceneActivityMenu";
inline const std::string metagame = "metagame.metagameSceneController";

inline const std::string fade = "lib.scenes.fadeSceneController";
inline const std::string popSignIn = "lib.scenes.popSignIn";
inline const std::string popActivityTransition = "lib.scenes.popActivityTransition";

} // namespace quillo::sceneNames
