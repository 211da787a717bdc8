/*
 * Names the screens and popups for the whole program. The same string defines a screen, opens it
 * and is reported to the navigation. SceneView takes the part after the last dot as the group of
 * its texts and the folder of its pictures, so "lib.scenes.popError" reads from "popError";
 * changing that part means moving those as well.
 */
#pragma once

#include <string>

/// The names under which the navigation knows the screens. A part that begins with "pop" marks a popup.
namespace quillo::sceneNames {

inline const std::string intro = "lib.scenes.sceneIntro";
inline const std::string welcome = "scenes.sceneWelcome";
inline const std::string title = "scenes.sceneTitle";
inline const std::string createAccount = "lib.scenes.sceneCreateAccount";
inline const std::string addKid = "lib.scenes.sceneAddKid";
inline const std::string account = "lib.scenes.sceneAccount";
inline const std::string about = "scenes.sceneAbout";
inline const std::string moreApps = "scenes.sceneMoreApps";
inline const std::string support = "lib.scenes.sceneSupport";
inline const std::string activityMenu = "lib.scenes.sceneActivityMenu";
// Here the last part is "metagameSceneController", without the "scene" prefix of the names above.
inline const std::string metagame = "metagame.metagameSceneController";

// No part of this name begins with "pop", so FadeScene adds the prefix itself when it reports
// being shown.
inline const std::string fade = "lib.scenes.fadeSceneController";
// From here on the last part begins with "pop", which a new popup's name needs as well.
inline const std::string popActivityTransition = "lib.scenes.popActivityTransition";
inline const std::string popConfirmation = "lib.scenes.popConfirmation";
inline const std::string popError = "lib.scenes.popError";
inline const std::string popSpinner = "lib.scenes.popSpinner";
inline const std::string popWebDialog = "lib.scenes.popWebDialog";
inline const std::string popKidPicker = "lib.scenes.popKidPicker";
inline const std::string popMathGate = "lib.scenes.popMathGate";
inline const std::string popEmailDetail = "lib.scenes.popEmailDetail";
inline const std::string popParentAgeDetail = "lib.scenes.popParentAgeDetail";
inline const std::string popBirthdateDetail = "lib.scenes.popBirthdateDetail";
inline const std::string popSignIn = "lib.scenes.popSignIn";
inline const std::string popResetPassword = "lib.scenes.popResetPassword";
inline const std::string popEditKid = "lib.scenes.popEditKid";
inline const std::string popParentMenu = "lib.scenes.popParentMenu";

} // namespace quillo::sceneNames
