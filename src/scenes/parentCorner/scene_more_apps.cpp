/*
 * Builds a tall scrolling page from two constant edition records and makes its store badges work.
 * The view function turns each record into a group of texts and pictures whose object names are
 * put together from the record, and the controller finds the badges again by those same names. Its
 * constructor registers an action handler for each badge, and postCreate, once the objects exist,
 * hides the badges of the other platform and attaches touch listeners. Both routes end in
 * storeBadgeTouched, which opens the store.
 */
#include "scenes/parentCorner/scene_more_apps.hpp"

#include "application/app.hpp"
#include "engine/widgets/scroll_view.hpp"
#include "scenes/common/form_look.hpp"

#include <algorithm>

namespace quillo {

using namespace engine;

namespace {

/// The texts stand in a column on the left, the pictures in one on the right.
constexpr double textLeft = 130;
// The column runs from 130 to 1190, so every text in it is centred on x = 660.
constexpr double textWidth = 1060;
constexpr double pictureX = 1610;

const Color fennickInk = Color::hex(0x126676);
const Color hollowmereInk = Color::hex(0x6f3f96);

// Each name and key pair goes to column(): the first names the text object, the second picks its
// words.
struct Area {
    std::string heading;
    std::string headingKey;
    std::string paragraph;
    std::string paragraphKey;
};

// `name` is also built into the badge names, as in "btn" + "Fennick" + "iOS". The controller
// spells those names out, so a change here must be made there too.
struct Edition {
    std::string name;
    double top;  ///< Of its panel, in the page.
    double step; ///< From one area to the next: the longer list stands closer.
    Color titleColor;
    std::string title, titleKey, description, descriptionKey;
    std::vector<Area> areas;
    std::string hero, character; ///< Its pictures, top down, above the kid-safety symbol.
};

// Three areas 280 apart: the headings start at 633, 913 and 1193, and the badges are centred at
// 1543.
const Edition fennick{"Fennick",
                      193,
                      280,
                      fennickInk,
                      "txtMoreFennick",
                      "fennick",
                      "txtMoreFennickContents",
                      "fennickContent",
                      {{"txtSorting", "sorting", "txtSortingContent", "sortingContent"},
                       {"txtVisualMotor", "visualMotor", "txtVisualMotorContent2", "visualMotorContent"},
                       {"txtAttention", "attention", "txtAttentionContent", "attentionContent"}},
                      "moreFennickImage",
                      "Fennick_nom"};

// Five areas 250 apart: the headings start at 2344, 2594, 2844, 3094 and 3344, and the badges are
// centred at 3664.
const Edition hollowmere{"Hollowmere",
                         1904,
                         250,
                         hollowmereInk,
                         "txtMoreHollowmere",
                         "aboutHollowmere",
                         "txtMoreHollowmereContent",
                         "aboutHollowmereContent",
                         {{"txtFear", "fear", "txtFearContent", "fearContent"},
                          {"txtSelfCare", "selfCare", "txtSelfCareContent", "selfCareContent"},
                          {"txtQuantities", "quantities", "txtQuantitiesContent", "quantitiesContent"},
                          {"txtSpatial", "spatial", "txtSpatialContent", "spatialContent"},
                          {"txtReasoning", "reasoning", "txtReasoningContent", "reasoningContent"}},
                         "hollowmere",
                         "Hollowmere_snail"};

/// A text whose lines start at `top`.
view::Text column(const std::string& name, const std::string& key, double top, double height,
                  const view::Lettering& lettering) {
    // A text is placed by its centre, so half the height is added to `top`. Fennick's title starts
    // at 193 + 80 = 273 with a height of 80, which puts its centre at (660, 313).
    return {name, key, {textLeft + textWidth / 2, top + height / 2}, {textWidth, height}, lettering};
}

// Works in page coordinates from the edition's `top`. Only the list of areas varies in length, so
// what stands below it follows the running `y`, while the title, description and upper pictures
// keep fixed distances from `top`.
view::Group section(const Edition& edition) {
    using namespace view;
    const Lettering title{fonts::heading, 60, edition.titleColor, Align::left};
    const Lettering heading{fonts::heavy, 38, edition.titleColor, Align::left};
    const Lettering paragraph{fonts::bold, 34, formLook::ink, Align::left};
    const double top = edition.top;
    View parts{column(edition.title, edition.titleKey, top + 80, 80, title),
               column(edition.description, edition.descriptionKey, top + 180, 220, paragraph)};
    // After the loop `y` stands one step below the last heading, which is where the badges begin:
    // 633 + 3 * 280 = 1473 for Fennick.
    double y = top + 440;
    for (const Area& area : edition.areas) {
        parts.push_back(column(area.heading, area.headingKey, y, 52, heading));
        // The paragraph starts 6 below its heading, which is 52 high, and ends 12 above the next
        // one. With a step of 280 it gets a height of 210, with 250 only 180, so a smaller step
        // needs shorter texts.
        parts.push_back(column(area.paragraph, area.paragraphKey, y + 58, edition.step - 70, paragraph));
        y += edition.step;
    }
    // Both badges take the same place: the platform shows one of them.
    const Vec2 badge{textLeft + 230, y + 70};
    parts.push_back(
        Image{.name = "btn" + edition.name + "iOS", .at = badge, .image = "Download_on_the_App_Store"});
    parts.push_back(
        Image{.name = "btn" + edition.name + "Play", .at = badge, .image = "Download_on_the_Play_Store"});
    parts.push_back(Image{.name = edition.hero, .at = {pictureX, top + 440}});
    parts.push_back(Image{.name = edition.character, .at = {pictureX, top + 1020}});
    // Level with the end of the list, but never so high that it runs into the character picture
    // above. Fennick's short list gives max(1483, 1633) = 1633, Hollowmere's long one max(3604,
    // 3344) = 3604.
    parts.push_back(Image{.name = "kidsafe_img", .at = {pictureX, std::max(y + 10, top + 1440)}});
    return Group{.name = edition.name, .children = parts};
}

} // namespace

view::View sceneMoreAppsView() {
    using namespace view;
    // The header stands beside the scroll view, not in it, so it stays in place while the page
    // moves. The sections carry their own positions, which is why Hollowmere can be listed first
    // and still stand lower.
    return {Scroll{"srlMoreApps",
                   {-341, 110, 2389, 1571},
                   {Group{.name = "bgs",
                          .children = {Image{"panel_yellow", {1024, 152}}, Image{"panel_blue", {1024, 1049}},
                                       Image{"panel_purple", {1029, 2833}}}},
                    section(hollowmere), section(fennick),
                    Text{"txtMoreApps",
                         "moreApps",
                         {textLeft + 320, 117},
                         {640, 0},
                         {fonts::heading, 54, formLook::ink, Align::left}}}},
            parentCornerHeader(151)};
}

SceneMoreAppsController::SceneMoreAppsController(App& app) : ParentCornerController(app) {
    // These names must match the ones that section() builds. The lambda keeps only the pointer,
    // which stays valid because it points to a string literal. The claim that storeBadgeTouched
    // returns has no use on this route.
    for (const char* badge : {"btnFennickiOS", "btnHollowmereiOS", "btnFennickPlay", "btnHollowmerePlay"})
        onEvent(badge, [this, badge](const ActionEvent& event) { storeBadgeTouched(badge, event.phase); });
}

void SceneMoreAppsController::postCreate(const SceneEvent&) {
    repositionCornerElements();
    scrollViewDeviceReposition(object<ScrollView>("srlMoreApps"));
    // The ending of the badges that do not belong here: Android hides "iOS", every other platform
    // hides "Play".
    const std::string hidden = app.systemInfo.isAndroid() ? "iOS" : "Play";
    for (const char* badge : {"btnFennickiOS", "btnHollowmereiOS", "btnFennickPlay", "btnHollowmerePlay"}) {
        Node& image = object(badge);
        if (std::string_view(badge).ends_with(hidden))
            image.isVisible = false;
        // Here the result matters: it tells the engine whether the badge claims this phase of the
        // touch.
        image.scope().on(image.touch,
                         [this, badge](const Touch& touch) { return storeBadgeTouched(badge, touch.phase); });
    }
}

// Reads the edition from the start of the badge's name and the store from its end. A name without
// "btnFennick" in front counts as Hollowmere, and one without "iOS" at the end opens the web
// address from the settings.
bool SceneMoreAppsController::storeBadgeTouched(const std::string& badge, TouchPhase phase) {
    // Both badges hold their touch, or the page would take it at once and the tap's end never come. They
    // answer its end only, so a tap asks for the store once; a drag that sets off on a badge moves the page.
    if (phase == TouchPhase::ended) {
        const Settings& settings = app.settings();
        const bool fennickBadge = badge.starts_with("btnFennick");
        if (badge.ends_with("iOS"))
            app.engine.ports.system.openStorePage(
                {.appId = fennickBadge ? settings.fennickiOSAppId : settings.hollowmereiOSAppId});
        else
            app.engine.ports.system.openUrl(fennickBadge ? settings.fennickUrl : settings.hollowmereUrl);
    }
    // Phases between the two are left unclaimed, so the scroll view can take over a drag.
    return phase == TouchPhase::began || phase == TouchPhase::ended;
}

} // namespace quillo
