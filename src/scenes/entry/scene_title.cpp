/*
 * Draws the title scene and runs its idle motions, the drawer with the other editions and the way
 * into play. A tap on the scenery is turned into the continue action, which reaches startPlay;
 * after the gull and the crab have reacted, fadeIntoHub leads to the hub through two transition
 * overlays. The flags transitioning and continuePressed and the drawer's state decide which
 * presses count, and postShow resets them whenever the title is about to appear.
 */
#include "scenes/entry/scene_title.hpp"

#include "application/activity_transition.hpp"
#include "application/app.hpp"
#include "application/scene_names.hpp"
#include "application/scene_view.hpp"
#include "lib/utils/asset_folders.hpp"
#include "scenes/common/popups.hpp"
#include "scenes/entry/pop_math_gate.hpp"
#include "scenes/entry/title_layout.hpp"

namespace quillo {
namespace {

using namespace engine;
using Fade = PopActivityTransitionParams::Fade;

const Color ink{0x39 / 255.0, 0x25 / 255.0, 0x4d / 255.0};
const std::string music = assets::soundDir + "metagame/background.mp3";
const std::string gullTapSound = assets::soundDir + "metagame/gull.wav";
const std::string crabTapSound = assets::soundDir + "metagame/castle.wav";

/// The closed drawer shows its first 412 units at the right edge; the rest lies beyond it.
constexpr double drawerLeft = 2048 - 412;
constexpr double drawerTop = 1230;
constexpr Size tabSize{2374, 308};

/// An edition's card on the drawer: its icon, and beside it the title above the tag line.
struct Edition {
    // Serves as the picture's name, as the name under which the touch handlers find the icon, and
    // as the key into appIds_.
    std::string icon;
    std::string title;
    std::string titleKey;
    std::string tagLine;
    std::string tagLineKey;
    double left; ///< Of the card, from the drawer's left end.
};

// The card begins at 412, just where the visible part of the closed drawer ends: 1636 + 412 =
// 2048, the right edge.
const Edition fennick{"Fennick_icon",    "txtFennick",   "Tandimoo Fennick",
                      "txtFennickIsFun", "fennickIsFun", 412};
const Edition hollowmere{"Hollowmere_Icon",    "txtTanduHollowmere", "Tandimoo Hollowmere",
                         "txtHollowmereIsFun", "hollowmereIsFun",    1176};

// Places the texts where they lie while the drawer is closed: for the first edition x is 1636 +
// 412 + 500 = 2548, beyond the right edge. Moving the drawer's group brings them into view.
view::View editionTexts(const Edition& edition) {
    using namespace view;
    const double x = drawerLeft + edition.left + 500;
    return {
        Text{edition.title, edition.titleKey, {x, 1334}, {460, 0}, {fonts::heavy, 36, ink, Align::left}},
        Text{edition.tagLine, edition.tagLineKey, {x, 1424}, {460, 0}, {fonts::bold, 30, ink, Align::left}}};
}

view::Image editionIcon(const Edition& edition) {
    return {edition.icon, {drawerLeft + edition.left + 130, drawerTop + 152}};
}

view::View drawer() {
    using namespace view;
    // The tab is given by its top left corner and needs its centre: 1636 + 2374 / 2 = 2823 across
    // and 1230 + 308 / 2 = 1384 down.
    View parts{Image{"tabMoreApps", Bounds::at({drawerLeft, drawerTop}, tabSize).centre()},
               Image{"tabMoreApps_copy", {drawerLeft + 206, 1322}}, editionIcon(fennick),
               editionIcon(hollowmere)};
    for (Element& text : editionTexts(hollowmere))
        parts.push_back(std::move(text));
    parts.push_back(
        Text{"txtMore", "more", {drawerLeft + 206, 1462}, {380, 0}, {fonts::heavy, 51.68, colors::white}});
    for (Element& text : editionTexts(fennick))
        parts.push_back(std::move(text));
    return parts;
}

/// Each picture of the scenery is drawn where it stands, so it goes where its own centre lies.
view::Image scenery(const std::string& name, Bounds area) {
    // The area is given by its edges. From -341 to 2389 the centre is 1024, half of 2048, so the
    // wide pictures reach equally far past both sides.
    return {name, area.centre()};
}

} // namespace

// The controller finds the skeletons, the cloud, the waves and the drawer by the names given here.
// The cloud and the waves stay outside the layer groups because each of them is moved on its own.
view::View sceneTitleView() {
    using namespace view;
    const Lettering label{fonts::heavy, 36, ink};
    return {
        // The cloud and the waves sway; what lies between them stands still.
        Group{"background",
              {},
              {Group{"skyLayers",
                     {},
                     {scenery("background", {-341, 0, 2389, 1536}), scenery("sky", {-341, 0, 2389, 820})},
                     true},
               scenery("cloud", {-341, 0, 2389, 760}),
               Group{"shoreLayers",
                     {},
                     {scenery("mountains", {-341, 560, 2389, 830}),
                      scenery("sand_ocean", {-341, 790, 2389, 1536})},
                     true},
               scenery("waves", {-376, 800, 2424, 1080})}},
        Group{"spines",
              {},
              {Group{"arrowGroup", {}, {Skeleton{"spnArrow", "title_arrow", {890, 1296}}}},
               Group{"gullGroup", {}, {Skeleton{"spnGull", "gull", {1650, 290}}}}}},
        Group{"foreground",
              {},
              {scenery("palm_tree", {-341, 120, 759, 1260}), scenery("rocks", {1660, 820, 2400, 1240}),
               scenery("sign_BG", {250, 230, 1530, 1190}), scenery("logo_text", {370, 318, 1410, 670})},
              true},
        Button{.name = "btnPrivacyPolicy",
               .image = "privacyPolicy_btn",
               .pressed = "privacyPolicy_btnPressed",
               .at = {250, 1452},
               .label = Label{"privacyPolicy", label, {38, 0}, 290},
               .edges = leftEdge},
        Group{"tabMoreAppsGroup", rightEdge, drawer()},
        Button{.name = "btnParentCorner",
               .image = "parentCorner_btn",
               .pressed = "parentCorner_btnPressed",
               .at = {250, 100},
               .label = Label{"parentCorner", label, {38, 0}, 290},
               .edges = leftEdge},
        Button{.name = "btnKidPicker",
               .image = "kidpicker_icon",
               .pressed = "kidpicker_iconPressed",
               .at = title::kidPickerIconAt,
               .edges = rightEdge},
        Group{"crabGroup", {}, {Skeleton{"spnCrab", "crabTitle", {1610, 1082}}}},
    };
}

SceneTitleController::SceneTitleController(App& app) : SceneController(app) {
    // No button of this name stands in the view; the press comes from attachTouches, which
    // performs the action for a tap on the scenery.
    onEvent("btnContinue", [this](const ActionEvent& event) {
        if (event.phase == TouchPhase::ended)
            startPlay();
    });
    onRelease("btnParentCorner", [this] {
        // Once play is starting, no overlay may open over the fade. The flag is raised in
        // startPlay and lowered when the title is shown again.
        if (!transitioning)
            this->app.appController.forwardAction(
                {.showOverlay = sceneNames::popMathGate, .params = PopMathGateParams{sceneNames::about}});
    });
    onRelease("btnKidPicker", [this] {
        if (!transitioning)
            this->app.appController.forwardAction({.showOverlay = sceneNames::popKidPicker, .isModal = true});
    });
    // Listens to the whole event instead of the release alone, because the position is needed to
    // tell the button from the drawer above it.
    onEvent("btnPrivacyPolicy", [this](const ActionEvent& event) {
        if (event.phase != TouchPhase::ended)
            return;
        // The open drawer covers the button on a narrow screen; there the press belongs to the drawer.
        if (title::strictlyInside(object("tabMoreAppsGroup").contentBounds(), event.position)) {
            touchAppDrawer(event);
            return;
        }
        if (!transitioning)
            this->app.appController.forwardAction({.showOverlay = sceneNames::popWebDialog,
                                                   .params = PopWebDialogParams{"privacy_policy.html"}});
    });
}

void SceneTitleController::postCreate(const SceneEvent&) {
    app.engine.stage.background = Color{192 / 255.0, 249 / 255.0, 239 / 255.0};
    const bool android = app.systemInfo.isAndroid();
    const Settings& settings = app.settings();
    // The value differs in kind by platform: a web address on Android, a store id elsewhere.
    // openStorePage makes the same distinction, so the two must stay in step.
    appIds_[fennick.icon] = android ? settings.fennickUrl : settings.fennickiOSAppId;
    appIds_[hollowmere.icon] = android ? settings.hollowmereUrl : settings.hollowmereiOSAppId;
    if (auto* crab = sceneGroup().find("spnCrab"))
        crab->setScale(1.15);
    attachTouches();
}

void SceneTitleController::attachTouches() {
    // The scenery's group bears the same name as the backdrop that it holds first.
    Node& background = *object<Group>("background").find<Image>("background");
    // Play starts when a touch ends on the backdrop, outside the drawer and below the top band.
    // The drawer's bounds are read at the time of the touch, so an open drawer shields the area
    // that it then covers.
    background.scope().on(background.touch, [this](const Touch& touch) {
        if (touch.phase == TouchPhase::ended &&
            !title::strictlyInside(object("tabMoreAppsGroup").contentBounds(), touch.position) &&
            touch.position.y > topBand)
            perform("btnContinueAction", {touch.phase, "background", touch.position});
        return false;
    });
    // None of these claims its touch: a tap on an icon also reaches the tab, which closes the drawer.
    Node& tab = object("tabMoreApps");
    tab.scope().on(tab.touch, [this](const Touch& touch) {
        touchAppDrawer({touch.phase, "tabMoreApps", touch.position});
        return false;
    });
    // The handlers keep their own copy of the icon's name, which appPressed uses as its key.
    for (const Edition* edition : {&fennick, &hollowmere}) {
        Node& icon = object(edition->icon);
        icon.scope().on(icon.touch, [this, name = edition->icon](const Touch& touch) {
            if (touch.phase == TouchPhase::ended)
                appPressed(name);
            return false;
        });
    }
}

// The did phase only schedules the building of the hub; the rest of the method prepares the title
// in the phase before.
void SceneTitleController::postShow(const SceneEvent& event) {
    if (event.phase == Phase::did) {
        // Play then starts in a hub that is already built. A timer waits for the next tick, so that the
        // title's first frame is up before the hub is built.
        scope.after(1ms, [this] { app.engine.scenes.loadScene(sceneNames::metagame); });
        return;
    }
    // fadeIntoHub leaves the scene at alpha 0 and startPlay leaves continuePressed set. Without
    // these resets a returning title would be invisible and deaf to taps.
    scene->alpha = 1;
    continuePressed = false;
    app.audioManager.playMusic(music);
    transitioning = false;

    // Starts a looping animation, or does nothing if the view has no such skeleton.
    const auto play = [this](const char* skeleton, const char* animation) {
        if (auto* view = sceneGroup().find<SpineView>(skeleton))
            view->animationState.setAnimationByName(1, animation, true);
    };
    play("spnArrow", "idle");
    play("spnCrab", "idle");
    play("spnGull", "titleIdle");
    // After 200 ms the arrow leaves its idle loop, plays its entrance once and goes on to the
    // queued loop. The timer belongs to the arrow's own scope, as the callback holds a bare
    // pointer to the arrow.
    if (auto* arrow = sceneGroup().find<SpineView>("spnArrow"))
        arrow->scope().after(200ms, [arrow] {
            arrow->animationState.setAnimationByName(1, "enter");
            arrow->animationState.addAnimationByName(1, "animation", true);
        });

    sway(object("cloud"), Screen::centre.x, 40, 18s);
    sway(object("waves"), Screen::centre.x, 14, 5s);

    Node& drawer = object("tabMoreAppsGroup");
    // A slide still under way would carry the drawer off again after its position is set, so it is
    // cancelled first.
    drawer.cancelTransitions();
    drawer.x = closedX();
    drawerState = DrawerState::closed;
}

// Read from the screen at each call and not stored, because the margin depends on the screen in
// use.
double SceneTitleController::closedX() const {
    return app.engine.stage.screen().margin();
}

// Toggles the drawer when a touch ends and tells whether it did so; other phases are ignored.
bool SceneTitleController::touchAppDrawer(const ActionEvent& event) {
    if (event.phase != TouchPhase::ended)
        return false;
    const bool opening = drawerState == DrawerState::closed;
    // The state changes at once, not when the slide ends, so a second tap during the motion turns
    // the drawer back.
    drawerState = opening ? DrawerState::open : DrawerState::closed;

    // A swing the other way first, then the slide. Motions under way go on; the pair started last ends last.
    Node& drawer = object("tabMoreAppsGroup");
    // Starting at x = 0, an opening drawer swings to 50 in the first 100 ms and then takes 500 ms
    // to reach openX(), 600 ms in all. Closing swings 50 the other way.
    scope.animate(drawer, {.x = drawer.x + (opening ? 50 : -50), .time = 100ms, .easing = Easing::inOutQuad});
    scope.animate(
        drawer,
        {.x = opening ? openX() : closedX(), .time = 500ms, .delay = 100ms, .easing = Easing::inOutQuad});
    return true;
}

// The store opens only after the math gate is passed. The gate is removed before the store page
// opens, so it no longer stands there on return. The id is looked up at the tap and copied into
// the callback; at() throws for an icon that postCreate did not enter.
void SceneTitleController::appPressed(const std::string& icon) {
    app.appController.forwardAction(
        {.showOverlay = sceneNames::popMathGate,
         .params = PopMathGateParams{.onComplete = [this, appId = appIds_.at(icon)] {
             app.appController.backAction({.removeOverlay = true});
             openStorePage(appId);
         }}});
}

void SceneTitleController::openStorePage(const std::string& appId) {
    System& system = app.engine.ports.system;
    if (app.systemInfo.isAndroid())
        system.openUrl(appId);
    else
        system.openStorePage({.appId = appId});
}

void SceneTitleController::startPlay() {
    // Tested before continuePressed is touched, so a tap made while the picker is open does not
    // use up the one press that starts play.
    if (kidPickerOpen) {
        app.appController.forwardAction({.gotoScene = sceneNames::title});
        return;
    }
    // exchange sets the flag and returns its former value: the first press gets false and goes on,
    // a second gets true and stops here. Without this, two quick taps would start two fades.
    if (std::exchange(continuePressed, true))
        return;
    transitioning = true;

    // These outlive the view, which the screenshot tour may remove meanwhile.
    const auto react = [this](const char* skeleton, const char* animation, const std::string& sound) {
        // The timer can fire after the view is gone, and then neither the animation nor the sound
        // is wanted.
        if (!scene)
            return;
        if (auto* view = sceneGroup().find<SpineView>(skeleton))
            view->animationState.setAnimationByName(1, animation);
        app.audioManager.playSound(sound);
    };
    react("spnGull", "titleTap", gullTapSound);
    // The timer takes a copy of react, since the local one ends with this method. The gull reacts
    // at once, the crab after crabDelay, and the fade has its own delay counted from the same tap.
    scope.after(crabDelay, [react] { react("spnCrab", "tap", crabTapSound); });
    scope.after(fadeDelay, [this] { fadeIntoHub(); });
}

void SceneTitleController::fadeIntoHub() {
    // Without a view there is nothing to dim, but the way to the hub below goes on all the same.
    if (scene)
        scope.animate(*scene, {.alpha = 0, .time = fadeTime});
    // The callbacks hold the navigation and not this, so they do not depend on the title's
    // controller while the scenes change.
    AppController& navigation = app.appController;
    const Callback close = [&navigation] { navigation.backAction({.removeOverlay = true}); };
    // Runs once the fade-in is done. The first overlay has to be closed before the second is
    // opened, or close would take away the new one. The second fades out over the hub and then
    // closes itself through the same callback.
    const Callback arrive = [&navigation, close] {
        close();
        navigation.forwardAction(
            {.gotoScene = sceneNames::metagame,
             .showOverlay = sceneNames::popActivityTransition,
             .params = PopActivityTransitionParams{.transition = {{Fade::fadeOut, close}}}});
    };
    // Starts the chain: fade in, arrive at the hub, fade out, close.
    navigation.forwardAction({.showOverlay = sceneNames::popActivityTransition,
                              .params = PopActivityTransitionParams{.transition = {{Fade::fadeIn, arrive}}}});
}

} // namespace quillo
