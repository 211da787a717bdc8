/*
 * Builds one long scrolling page of four panels and fits it to the length of the translated texts.
 * The view gives the panels, titles and most pictures fixed places for texts of ordinary length,
 * but leaves the body texts unplaced. postCreate then stacks those texts, measures where each
 * section ends, and enlarges and shifts panels where the room is too small. Both halves share the
 * section constants and find each other's objects by name, so a renamed object or a moved panel
 * has to be changed in both.
 */
#include "scenes/parentCorner/scene_about.hpp"

#include "application/app.hpp"
#include "application/scene_names.hpp"
#include "engine/widgets/scroll_view.hpp"
#include "scenes/common/form_look.hpp"

namespace quillo {
namespace {

using namespace engine;

// Content coordinates: x as on the layout, y from the top of the page.
constexpr double textX = 1400;     ///< The centre of the text column.
constexpr double textWidth = 1000; ///< 900 to 1900, right of the pictures.
constexpr double pictureX = 520;
constexpr double titleWidth = 1800; ///< Titles run across the panel's band, over both columns.
constexpr double bandHeight = 150;  ///< The darker band at the top of each panel, under the title.

struct Section {
    double bandTop;      ///< The first lies lower, clear of the dock over the page's top.
    double firstTextTop; ///< Below the band.
};
// The first band starts 144 below its panel's top (-2 to 142), the other three 26 below theirs
// (997 to 1023 in the second). The text tops are on the page's scale too, not counted from the
// band.
constexpr Section quilloSection{142, 340};
constexpr Section scienceSection{1023, 1215};
constexpr Section heartSection{2616, 2808};
constexpr Section makerSection{4130, 4322};

constexpr double paragraphGap = 14; ///< Between a heading and its paragraph.
constexpr double itemGap = 56;      ///< Before each further heading.
constexpr double linkGap = 110;     ///< From the maker's text to the centre of its link.
constexpr double makerLinkY = 4960; ///< Where the view puts the link.
constexpr double panelPadding = 90; ///< Below a panel's last text.

// The band's centre, 142 + 150 / 2 = 217 for the first section.
double titleY(const Section& section) {
    return section.bandTop + bandHeight / 2;
}

/// Stacks texts from `top` down, each its gap below the one before; returns the bottom of the last.
double stack(double top, std::initializer_list<std::pair<Text*, double>> texts) {
    // An empty list returns `top` unchanged.
    for (auto [text, gap] : texts) {
        // With the anchor at the top centre, y is the text's upper edge, so adding the height
        // gives its bottom. From 340, a text 200 high with gap 0 ends at 540, and a gap of 14
        // starts the next one at 554.
        text->anchor = {0.5, 0};
        text->y = top + gap;
        top = text->y + text->localBounds().height();
    }
    return top;
}

} // namespace

view::View sceneAboutView() {
    using namespace view;
    const Lettering title{.font = fonts::heading, .size = 60, .color = colors::white, .align = Align::left};
    const Lettering heading{.font = fonts::heavy, .size = 36, .color = formLook::link, .align = Align::left};
    const Lettering paragraph{.font = fonts::bold, .size = 36, .color = formLook::ink, .align = Align::left};
    Lettering heart = paragraph;
    heart.size = 34;
    const auto titleText = [&](const std::string& name, const std::string& key, const Section& section) {
        return Text{name, key, {1024, titleY(section)}, {titleWidth, 0}, title};
    };
    const auto band = [](const std::string& colour, const Section& section) {
        return Image{.name = "title_band_" + colour, .at = {1024, titleY(section) + 3}};
    };
    // The y of 0 holds only until postCreate stacks the text; x and the width are final.
    const auto text = [&](const std::string& name, const std::string& key, const Lettering& lettering) {
        return Text{name, key, {textX, 0}, {textWidth, 0}, lettering};
    };
    // The y is the panel's centre: 498.5 with a height of 1001 puts the top at -2. The panel has
    // to stay the first child of its group, because postCreate picks it by that position.
    const auto panel = [](const std::string& image, double height, double y) {
        return Image{.name = image, .at = {1024, y}, .size = Size{2730, height}, .image = image};
    };

    // The four science pictures get no place here, since theirs depends on the height of the texts
    // beside them.
    const View page{
        Group{.name = "Tandimoo_Quillo",
              .children = {panel("panel_yellow", 1001, 498.5), band("yellow", quilloSection),
                           titleText("txtAboutQuillo", "aboutQuillo", quilloSection),
                           text("txtAboutQuilloContent", "aboutQuilloContent", paragraph),
                           Image{.name = "quillo_photo1", .at = {430, 470}},
                           Image{.name = "quillo_photo2", .at = {660, 640}},
                           Image{.name = "kidsafe_img", .at = {300, 850}}}},
        Group{.name = "Science_Behind_Activites",
              .children = {panel("panel_blue", 1612, 1803), band("blue", scienceSection),
                           titleText("txtScience", "scienceBehind", scienceSection),
                           text("txtScienceContent", "learnALittle", paragraph),
                           text("txtSharing", "sharing", heading),
                           text("txtSharingContent", "sharingContent", paragraph),
                           text("txtColoring", "coloring", heading),
                           text("txtColoringContent", "coloringContent", paragraph),
                           text("txtBuilding", "building", heading),
                           text("txtBuildingContent", "buildingContent", paragraph),
                           text("txtMatching", "matching", heading),
                           text("txtMatchingContent", "matchingContent", paragraph),
                           Image{"imgSharingContent"}, Image{"imgColoringContent"},
                           Image{"imgBuildingContent"}, Image{"imgMatchingContent"}}},
        Group{.name = "Heart_Of_Tandimoo",
              .children = {panel("panel_red", 1516, 3348), band("red", heartSection),
                           titleText("txtHeart", "heart", heartSection),
                           text("txtHeartContent", "heartContent", heart),
                           Image{.name = "imgHeartOfTandimoo", .at = {pictureX, 3080}},
                           Image{.name = "imgHeartOfTandimoo2", .at = {pictureX, 3640}}}},
        Group{.name = "About_Vendarix_Labs",
              .children = {panel("panel_blue", 1020, 4614), band("blue", makerSection),
                           titleText("txtVendarixLabs", "vendarixLabs", makerSection),
                           text("txtVendarixLabsContent", "vendarixLabsContent", paragraph),
                           Image{.name = "imgVendarixLabsLogo",
                                 .at = {pictureX, 4560},
                                 .image = "imgVendarixLogo"},
                           Button{.name = "btnVendarix",
                                  .image = "vendarix_btn",
                                  .pressed = "vendarix_btnPressed",
                                  .at = {1160, makerLinkY},
                                  .label = Label{"vendarixLink",
                                                 {.font = fonts::heavy, .size = 36, .color = colors::white},
                                                 formLook::labelOffset,
                                                 formLook::labelWidth}}}},
    };
    // The frame is as wide as the panels: centred on 1024 and 2730 wide, they begin at 1024 - 1365
    // = -341.
    return {Scroll{.name = "srlAbout", .frame = Bounds::at({-341, 150}, {2730, 1386}), .children = page},
            parentCornerHeader()};
}

SceneAboutController::SceneAboutController(App& app) : ParentCornerController(app) {
    onRelease("btnVendarix", [this] { this->app.engine.ports.system.openUrl(std::string(makerPage)); });
}

void SceneAboutController::postCreate(const SceneEvent&) {
    repositionCornerElements();
    // The texts run as long as each language needs. The science items' pictures follow their headings, the
    // maker's link follows its text, and a panel grows, pushing the sections below down, when its texts
    // need more room than it has.
    const auto text = [this](std::string_view name) { return &object<Text>(name); };
    // The first text has no gap, because firstTextTop already leaves room under the band.
    const double quilloEnd = stack(quilloSection.firstTextTop, {{text("txtAboutQuilloContent"), 0}});
    double y = stack(scienceSection.firstTextTop, {{text("txtScienceContent"), 0}});
    // Each item name has to match a heading, a "Content" text and a picture in the view; the order
    // here is the order down the page.
    for (const std::string item : {"Sharing", "Coloring", "Building", "Matching"}) {
        const double top = y + itemGap;
        y = stack(top, {{text("txt" + item), 0}, {text("txt" + item + "Content"), paragraphGap}});
        Node& picture = object("img" + item + "Content");
        picture.x = pictureX;
        // The picture is centred on heading and paragraph together. If the text above ends at
        // 1500, the heading starts at 1556; if its paragraph ends at 1810, the picture goes to
        // (1556 + 1810) / 2 = 1683.
        picture.y = (top + y) / 2;
    }
    const double scienceEnd = y;
    const double heartEnd = stack(heartSection.firstTextTop, {{text("txtHeartContent"), 0}});
    const double makerText = stack(makerSection.firstTextTop, {{text("txtVendarixLabsContent"), 0}});
    Node& link = object("btnVendarixGroup");
    // The button already stands at makerLinkY inside its group, so the group takes only the
    // difference. Text that ends at 4900 wants the link at 5010, which moves the group by 50.
    link.y = makerText + linkGap - makerLinkY;
    const double makerEnd = makerText + linkGap + 56;

    // Tops and heights repeat the view's panels, the top being the centre minus half the height:
    // 1803 - 806 = 997 for the second. The ends are measured inside each group, so moving a group
    // does not change them.
    const struct {
        const char* group;
        double panelTop, panelHeight, contentEnd;
    } sections[] = {{"Tandimoo_Quillo", -2, 1001, quilloEnd},
                    {"Science_Behind_Activites", 997, 1612, scienceEnd},
                    {"Heart_Of_Tandimoo", 2590, 1516, heartEnd},
                    {"About_Vendarix_Labs", 4104, 1020, makerEnd}};
    double pushed = 0;
    for (const auto& section : sections) {
        auto& group = object<Group>(section.group);
        // A section moves by the growth of those above it; its own growth is added below and
        // reaches only later ones.
        group.y += pushed;
        // For the first section, text that ends at 1000 needs 1000 + 90 + 2 = 1092. That is 91
        // more than 1001, so the panel grows and the later sections move down by 91. With an end
        // at 909 the need is exactly 1001 and nothing changes; a panel never shrinks.
        const double needed = section.contentEnd + panelPadding - section.panelTop;
        if (needed <= section.panelHeight)
            continue;
        // The cast to a reference throws std::bad_cast if the first child is no Image.
        auto& panel = dynamic_cast<Image&>(*group.children().front());
        panel.size.height = needed;
        // Height and centre change together, which keeps the panel's top where it was.
        panel.y = section.panelTop + needed / 2;
        pushed += needed - section.panelHeight;
    }

    scrollViewDeviceReposition(object<ScrollView>("srlAbout"));
    // Pictures were not measured above, so hiding this one moves nothing else on the page.
    if (app.systemInfo.isAndroid())
        object("kidsafe_img").isVisible = false;
}

// The phase is not looked at, so the music is stopped on every call.
void SceneAboutController::preShow(const SceneEvent&) {
    app.audioManager.stopMusic();
}

} // namespace quillo
