/*
 * Checks how a declared view becomes a running scene: its objects, its controls' actions and
 * reports, and the order of its controller's hooks. The fixture writes a small assets folder,
 * registers the popup with its controller and starts the app, and open() then shows the popup
 * through the app's navigation. The controller lives longer than the view that it serves, and two
 * of the tests rely on that.
 */
#include "application/scene_names.hpp"
#include "application/scene_view.hpp"
#include "engine/widgets/scroll_view.hpp"
#include "support/game.hpp"
#include "support/matchers.hpp"

namespace quillo {
namespace {

using namespace support;
using engine::SceneEvent;
using testing::ElementsAre;
using testing::HasSubstr;
using Kind = ScreenInteraction::Kind;

const std::string popQuiz = "lib.scenes.popQuiz";

// The tests' coordinates follow from these: the switch's right half lies at 1024 + 150 = 1174, and
// the panel fills the scroll area from y = 1200 down.
view::View popQuizView() {
    using namespace view;
    const SwitchOptions::Look left{{"up", {-150, 0}}, {"up", {-150, 0}}};
    const SwitchOptions::Look right{{"down", {150, 0}}, {"down", {150, 0}}};
    return {
        Image{.name = "up", .at = {1024, 200}},
        Text{.name = "txtHeader", .key = "header", .at = {1024, 400}},
        Button{.name = "btnYes", .image = "up", .pressed = "down", .at = {1024, 600}, .label = Label{"yes"}},
        Group{"corner", rightEdge, {Button{"btnClose", "up", "down", {1900, 100}}}},
        Switch{"swcSex1", {1024, 800}, {left, left}, {right, right}},
        Skeleton{"spnGull", "gull", {300, 800}},
        Scroll{"srlPage",
               {0, 1200, 2048, 1536},
               {Rect{.name = "panel", .fill = green, .area = {0, 0, 2048, 900}}}}};
}

struct PopQuizController : SceneController {
    explicit PopQuizController(App& app) : SceneController(app) {
        onRelease("btnYes",
                  [this] { object<engine::Text>("txtHeader").setText("Yes " + std::to_string(++answers)); });
        route("btnClose");
    }

    void preCreate(const SceneEvent&) override { note("preCreate"); }
    void postCreate(const SceneEvent&) override { note("postCreate"); }
    void preShow(const SceneEvent&) override { note("preShow"); }
    void postShow(const SceneEvent&) override { note("postShow"); }
    void preHide(const SceneEvent&) override { note("preHide"); }
    void postHide(const SceneEvent&) override { note("postHide"); }
    void preDestroy(const SceneEvent&) override { note("preDestroy"); }
    void postDestroy(const SceneEvent&) override { note("postDestroy"); }

    // Marks what holds at the moment of the call: "(empty)" while the scene has no children, and
    // "!" once the navigation history has more than one entry. It reads scene in each hook, so
    // scene must be set from preCreate to postDestroy.
    void note(const std::string& hook) {
        hooks += hook + (scene->children().empty() ? "(empty)" : "") +
                 (app.appController.sceneHistory.size() > 1 ? "! " : " ");
    }

    // Kept in the controller and not in the view, so the count carries on when the popup is closed
    // and opened again.
    int answers = 0;
    std::string hooks;
};

struct SceneViewTest : testing::Test {
    SceneViewTest() {
        // The key "yes" is missing from the popup's own group, so the button's label has to come
        // from "general".
        folder.write("lang/nimbraStrings_en.json",
                     R"({"popQuiz": {"header": "Ready?"}, "general": {"yes": "Yes"}})");
        // Must exist before the copying below: into an existing directory a file is copied under
        // its own name, while otherwise the copy itself would be called popQuiz.
        std::filesystem::create_directories(folder / "images/popQuiz");
        std::filesystem::create_directory_symlink(QUILLO_ASSETS "/spines", folder / "spines");
        for (const auto& [name, color] : {std::pair("up.png", red), std::pair("down.png", blue)})
            std::filesystem::copy(
                game.makePicture(name, engine::Bitmap({200, 100}, engine::Pixel::of(color))),
                folder / "images/popQuiz");
        game.defineBlank(sceneNames::welcome);
        defineScreen<PopQuizController>(game.app, popQuiz, popQuizView());
        game.app.start();
    }

    // The reference is good for as long as the popup is up. A test that closes it holds an
    // engine::Handle instead, which turns false when the scene is gone.
    SceneView& open() {
        game.app.appController.forwardAction({.showOverlay = popQuiz});
        game.advance();
        return dynamic_cast<SceneView&>(*game.engine().scenes.overlay());
    }

    TempFolder folder;
    Game game{{.skipIntroVideo = true}, {.window = {1152, 768}, .assets = folder.path()}};
};

TEST_F(SceneViewTest, AViewBuildsNamedObjectsFromItsOwnFolderAndTextGroup) {
    const SceneView& view = open();
    EXPECT_THAT(game.pixel({1024, 200}), looksLike(red));
    EXPECT_THAT(game.pixel({1024, 1300}), looksLike(green));
    EXPECT_EQ(view.find<engine::Text>("txtHeader")->text(), "Ready?");
    EXPECT_EQ(view.find<engine::Group>("btnYesGroup")->find<engine::Text>("btnYesLabel")->text(), "Yes");
    // The 1152 by 768 window shows 1536 units of height at a scale of 0.5, so it is 2304 units
    // wide, 128 more on each side than 2048. The group on the right edge moves by that much: 1900
    // + 128 = 2028.
    EXPECT_THAT(view.find("btnClose")->localToContent({}), isNear({2028, 100}));
    EXPECT_EQ(view.find<engine::ScrollView>("srlPage")->contentHeight(), 900);
    EXPECT_TRUE(view.find<SpineView>("spnGull"));
}

TEST_F(SceneViewTest, ControlsCallTheirActionsAndReportAndTheControllerOutlivesTheView) {
    std::vector<ScreenInteraction> reports;
    game.scope().on(game.app.ui.screenInteraction,
                    [&](const ScreenInteraction& report) { reports.push_back(report); });
    const engine::Handle first = open();
    game.tap(*first->find("btnYes"));
    game.tap({1174, 800});
    EXPECT_EQ(first->find<SwitchControl>("swcSex1")->selected(), SwitchControl::Choice::opt2);
    game.tap(*first->find("btnClose"));
    EXPECT_FALSE(first);
    // Three taps make four reports, since the labelled button reports its text first and then
    // itself.
    EXPECT_THAT(reports, ElementsAre(ScreenInteraction{popQuiz, "yes", Kind::text},
                                     ScreenInteraction{popQuiz, "btnYes", Kind::button},
                                     ScreenInteraction{popQuiz, "swcSex1", Kind::twoWaySwitch},
                                     ScreenInteraction{popQuiz, "btnClose", Kind::button}));

    const SceneView& second = open();
    // A touch that has just begun must not count. The tap on the first view made one answer and
    // the release below makes the second, hence "Yes 2"; it would be "Yes 3" if this call counted
    // too.
    second.controller().perform("btnYesAction", {.phase = engine::TouchPhase::began});
    second.controller().perform("btnYesAction", {});
    EXPECT_EQ(second.find<engine::Text>("txtHeader")->text(), "Yes 2");
    second.controller().perform("btnCloseAction", {.target = "btnClose"});
    EXPECT_EQ(game.overlay(), "");
}

TEST_F(SceneViewTest, HooksSurroundTheViewsWorkAndItsReportToTheNavigation) {
    defineScreen<PopQuizController>(game.app, "scenes.sceneQuiz", {view::Rect{}});
    game.advance();
    game.app.appController.forwardAction({.gotoScene = "scenes.sceneQuiz"});
    game.advance();
    auto& controller = dynamic_cast<PopQuizController&>(
        dynamic_cast<SceneView&>(*game.engine().scenes.currentScene()).controller());
    game.pressBack();
    // The hidden scene is still there after going back, and its destroy hooks run when it is
    // removed here. The controller reference stays valid beyond that.
    game.engine().scenes.removeHidden();
    // The show and hide pairs each come twice. The "!" on the last postShow alone tells that the
    // history grows between the last preShow and it, and has shrunk again before the first
    // preHide.
    EXPECT_EQ(controller.hooks, "preCreate(empty) postCreate preShow postShow preShow postShow! "
                                "preHide postHide preHide postHide preDestroy postDestroy ");
}

// Defines the popup anew with a controller that has no actions. The error must name the button,
// and the failed popup must leave no entry in the navigation's history.
TEST_F(SceneViewTest, AButtonWithoutAnActionIsFoundWhenTheViewIsBuilt) {
    defineScreen<SceneController>(game.app, popQuiz, popQuizView());
    EXPECT_THAT([&] { open(); }, testing::ThrowsMessage<std::logic_error>(HasSubstr("btnYes")));
    EXPECT_TRUE(game.app.appController.popupHistory.empty());
}

} // namespace
} // namespace quillo
