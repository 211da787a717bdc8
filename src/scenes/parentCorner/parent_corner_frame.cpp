/*
 * Builds the shared header of the parent-corner screens and gives its buttons their actions. The
 * controller looks the buttons up by the names that parentCornerHeader gives them, so both sides
 * must change together. A screen adapts the actions through hooks: those that run before an action
 * are called here, while afterOverlay is handed to the popup that opens. Any hook may be left
 * empty.
 */
#include "scenes/parentCorner/parent_corner_frame.hpp"

#include "application/app.hpp"
#include "application/scene_names.hpp"
#include "scenes/common/popups.hpp"
#include "scenes/parentCorner/pop_parent_menu.hpp"

namespace quillo {

using namespace engine;

view::Element parentCornerHeader(double height) {
    using namespace view;
    // The pressed picture's name is derived: rate_icon gives rate_iconPressed, so both pictures
    // must exist under that pattern.
    const auto button = [](const std::string& name, const std::string& image, Vec2 at) {
        return Button{.name = name, .image = image, .pressed = image + "Pressed", .at = at};
    };
    // The bar and the corner buttons centre on half the height, 75 for a height of 150. The dock
    // keeps its fixed dockY whatever the height.
    const double y = height / 2;
    return Group{.name = "header",
                 .children = {
                     Image{.name = "header_bg", .at = {1024, y}, .size = Size{2730, height}},
                     Image{.name = "Tandimoo_logo", .at = {1024, y}},
                     Group{.name = "social_buttons_top",
                           .children = {Image{.name = "dock", .at = {1025, parentCorner::dockY}},
                                        button("btnRate", "rate_icon", {1254.5, parentCorner::dockY}),
                                        button("btnEmail", "email_icon", {1143.5, parentCorner::dockY}),
                                        button("btnPinterest", "pinterest_icon", {1025, parentCorner::dockY}),
                                        button("btnFacebook", "facebook_icon", {912, parentCorner::dockY}),
                                        button("btnTwitter", "twitter_icon", {797, parentCorner::dockY})}},
                     button("btnQuillo", "quillo_btn", {parentCorner::quilloX, y}),
                     button("btnMenu", "menu_btn", {parentCorner::menuX, y}),
                 }};
}

std::string linkMakerAddress(const std::string& body) {
    const std::string& address = parentCorner::makerAddress;
    const std::string link = "<a href=\"" + parentCorner::makerShortLink + "\">" + address + "</a>";
    std::string linked;
    std::size_t from = 0;
    // The search runs over body and never over linked, so the address inside an inserted link is
    // not matched again. With one mention at position 6, the first 6 characters are copied, the
    // link is added and from moves just past the mention. The address must not be empty, or from
    // would stand still.
    for (std::size_t at; (at = body.find(address, from)) != std::string::npos; from = at + address.size())
        linked.append(body, from, at - from).append(link);
    // Adds the rest after the last mention, which is the whole body if there was none.
    return linked.append(body, from);
}

ParentCornerController::ParentCornerController(App& app, ParentCornerHooks hooks)
    : SceneController(app), hooks_(std::move(hooks)) {
    onRelease("btnQuillo", [this] {
        if (hooks_.beforeExit)
            hooks_.beforeExit();
        this->app.appController.exitParentCorner();
    });
    onRelease("btnMenu", [this] {
        // The hook runs before the popup is asked for, so a screen can hide its native fields in
        // time.
        if (hooks_.beforeOverlay)
            hooks_.beforeOverlay();
        this->app.appController.forwardAction(
            {.showOverlay = sceneNames::popParentMenu, .params = PopParentMenuParams{hooks_.afterOverlay}});
    });
    // A rate hook replaces the store page entirely; it does not run in addition to it.
    onRelease("btnRate", [this] { hooks_.rate ? hooks_.rate() : rate(); });
    // Shares on any phase: the button itself calls it only on release.
    onEvent("btnEmail", [this](const ActionEvent&) { shareByMail(); });
    // Takes a pointer to a settings member, so the address is read at the tap and not when the
    // screen is built. The handler copies url and this, and so outlives this local helper.
    const auto openPage = [this](const std::string& control, std::string Settings::*url) {
        onRelease(control, [this, url] { this->app.engine.ports.system.openUrl(this->app.settings().*url); });
    };
    openPage("btnTwitter", &Settings::twitterUrl);
    openPage("btnFacebook", &Settings::facebookUrl);
    openPage("btnPinterest", &Settings::pinterestUrl);
}

void ParentCornerController::repositionCornerElements() {
    Node& quillo = object("btnQuillo");
    Node& menu = object("btnMenu");
    // The design x is given anew on each call and y is the button's own, so repeated calls start
    // from the same distance.
    app.ui.positionRelative(quillo, view::leftEdge, Vec2{parentCorner::quilloX, quillo.y});
    app.ui.positionRelative(menu, view::rightEdge, Vec2{parentCorner::menuX, menu.y});
}

void ParentCornerController::rate() {
    app.engine.ports.system.openStorePage(
        {.appId = app.settings().iOSAppId, .supportedAndroidStores = {"google"}});
}

void ParentCornerController::shareByMail() {
    const Mail mail{.subject = app.localize("emailSubject", "social"),
                    .body = linkMakerAddress(app.localize("emailBody", "social")),
                    .isHtml = true};
    // A true result ends here without running a hook. Only the error popup below calls
    // beforeOverlay, and it passes on afterOverlay, so the two stay paired.
    if (app.engine.ports.system.composeMail(mail))
        return;
    if (hooks_.beforeOverlay)
        hooks_.beforeOverlay();
    app.appController.forwardAction(
        {.showOverlay = sceneNames::popError,
         .params = PopErrorParams{.errorMsg = app.localize("emailNotConfigured", "popError"),
                                  .closeCallback = hooks_.afterOverlay}});
}

} // namespace quillo
