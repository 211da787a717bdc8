/*
 * Plays the title screen through taps, keys and simulated time: the start of play, the drawer of
 * other editions, the math gate and the kid picker. A signed-in game is the base, and the picker's
 * tests add two children to it. Tests drive the screen by named nodes and read the result from the
 * current scene, the overlay and the controllers. The advances between steps matter, because
 * slides and scene changes are still under way until enough time has passed.
 */
#include "application/scene_names.hpp"
#include "application/scene_view.hpp"
#include "lib/utils/asset_folders.hpp"
#include "scenes/entry/pop_kid_picker.hpp"
#include "scenes/entry/pop_math_gate.hpp"
#include "scenes/entry/scene_title.hpp"
#include "scenes/entry/title_layout.hpp"
#include "support/game.hpp"
#include "support/matchers.hpp"

#include <algorithm>

namespace quillo {
namespace {

using namespace engine;
using namespace support;
using testing::Contains;
using testing::HasSubstr;

// A point clear of the top band, the corners and the closed drawer, so that a tap here starts
// play.
constexpr Vec2 beach{1024, 1100};

/// The title after a start with a parent stored, as a family sees it.
struct Title : Game {
    // The about screen and the web dialog are replaced by blanks, enough to see that they were
    // reached. Signing in comes before the start, so that the start finds a parent.
    explicit Title(const DriverOptions& options = {}) : Game({.skipIntroVideo = true}, options) {
        defineBlank(sceneNames::about);
        defineBlank(sceneNames::popWebDialog);
        signIn();
        app.start();
        advance(300ms);
        // Connected after the start, so arrivals are counted from the title onwards.
        scope().on(engine().scenes.sceneChanged,
                   [this](auto&, const std::string& to) { hubArrivals += to == sceneNames::metagame; });
    }

    template <class Controller>
    Controller& controllerOf(Scene* scene) {
        // Casting to references throws std::bad_cast when another kind of scene is up, so a test
        // stops there instead of reading the wrong controller. The scene must not be null: gate()
        // may be called only while an overlay is up.
        return dynamic_cast<Controller&>(dynamic_cast<SceneView&>(*scene).controller());
    }
    SceneTitleController& title() {
        return controllerOf<SceneTitleController>(engine().scenes.currentScene());
    }
    PopMathGateController& gate() { return controllerOf<PopMathGateController>(engine().scenes.overlay()); }
    Node& named(std::string_view name) { return *root().find(name); }

    double drawerX() { return named("tabMoreAppsGroup").x; }
    void tapDrawer() {
        tap(named("txtMore"));
        // Long enough for the slide to end; after 350ms it is still midway.
        advance(800ms);
    }

    /// Types into the gate's field a key at a time: a run of keys at once is refused unless it is a run of
    /// the allowed characters.
    void typeAnswer(const std::string& text) {
        tap(named("txfAnswerField"));
        for (const char key : text)
            type(std::string(1, key));
    }
    void answer(const std::string& text) {
        typeAnswer(text);
        pressKey("return");
        advance(300ms);
    }
    // The factors are read from the gate that is up, so it must be open: 3 and 4 type "12".
    void answerRight() { answer(std::to_string(gate().varA * gate().varB)); }

    int hubArrivals = 0;
};

TEST(TitleScreen, ATapOnTheBeachPlaysOnceForEachShowing) {
    Title game;
    // The second round shows that coming back to the title makes it ready to play again.
    for (int showing = 1; showing <= 2; ++showing) {
        ASSERT_EQ(game.currentScene(), sceneNames::title);
        game.tap(beach);
        game.advance(300ms);
        // Play has already begun, so this tap and the two on the corners must do nothing. A second
        // start would show as an extra arrival in the hub count below.
        game.tap(beach);
        game.tap(game.named("btnParentCorner")); // The corners rest while play starts.
        game.tap(game.named("btnKidPicker"));
        EXPECT_EQ(game.overlay(), "");
        EXPECT_THAT(game.audio().playedFiles(), Contains(HasSubstr("gull.wav")));
        game.advance(500ms);
        EXPECT_THAT(game.audio().playedFiles(), Contains(HasSubstr("castle.wav")));

        game.advance(1s);
        EXPECT_EQ(game.currentScene(), sceneNames::metagame);
        EXPECT_EQ(game.overlay(), "");
        EXPECT_EQ(game.hubArrivals, showing);
        game.pressBack();
        game.advance(100ms);
        // The title must be fully opaque when it is shown again.
        EXPECT_EQ(game.engine().scenes.currentScene()->alpha, 1);
    }
}

// The hub is built behind the title; were its pictures all made into textures in the tick that builds it,
// the title would stand still for that frame.
TEST(TitleScreen, TheHubBehindItTakesItsPicturesAFewEachFrameAndHasThemAllWhenItShows) {
    // The plain game is used here because the constructor of Title already runs 300ms, in which
    // the hub's loading would go by unmeasured.
    Game game({.skipIntroVideo = true});
    game.signIn();
    game.app.start();
    const auto textureBytes = [&] { return game.window().renderer().textureBytes(); };
    // The bytes of one picture of 2048 by 1536 at four bytes a pixel: 12,582,912.
    const std::size_t tickShare = std::size_t{2048} * 1536 * 4;
    std::size_t largestStep = 0;
    int ticks = 0;
    // Runs until the hub is loaded and no picture is still on its way into a texture.
    for (; !game.engine().scenes.isLoaded(sceneNames::metagame) || game.engine().stage.pictures().isLanding();
         ++ticks) {
        // A limit on the ticks, so that a hub that does not finish fails the test instead of
        // hanging it.
        ASSERT_LT(ticks, 60);
        const std::size_t before = textureBytes();
        game.advance(1ms);
        // The sizes are unsigned, so taking the smaller of the two keeps a shrinking total from
        // wrapping: 100 before and 80 after gives 80 - 80 = 0. The tick that loads the hub is
        // measured too, as it is the one that could do everything at once.
        if (game.engine().scenes.isLoaded(sceneNames::metagame))
            largestStep = std::max(largestStep, textureBytes() - std::min(before, textureBytes()));
    }
    // More than two ticks shows that the work was spread out, and the limit on the largest step
    // that no single tick took two full shares.
    EXPECT_GT(ticks, 2);
    EXPECT_LT(largestStep, 2 * tickShare);

    game.tap(beach);
    game.advance(1500ms);
    ASSERT_EQ(game.currentScene(), sceneNames::metagame);
    EXPECT_FALSE(game.engine().stage.pictures().isLanding());
}

// Were its backdrops' pictures all read as it comes back, and painted into the backdrops' own pictures only
// in its second frame, they would be held all at once, beside those, on every return from the hub.
TEST(TitleScreen, BackFromTheHubItsBackdropsArePaintedIntoTheirOwnPicturesInItsFirstFrame) {
    Title game;
    const auto textureBytes = [&] { return game.window().renderer().textureBytes(); };
    // Asks the picture store by path, so it sees the state of the source pictures and not that of
    // the nodes that show them.
    const auto backdropsRest = [&] {
        return std::ranges::all_of(std::vector<std::string>{"background", "sky", "mountains", "sand_ocean",
                                                            "palm_tree", "rocks", "sign_BG", "logo_text"},
                                   [&](const std::string& name) {
                                       return game.engine()
                                           .stage.pictures()
                                           .get(assets::imgDir + "sceneTitle/" + name + ".png")
                                           ->isResting();
                                   });
    };
    // Lets the title paint its backdrops first, so that the test leaves it from a settled state.
    for (int frame = 0; frame < 3; ++frame)
        game.engine().draw();
    ASSERT_TRUE(backdropsRest());

    game.tap(beach);
    game.advance(1500ms);
    ASSERT_EQ(game.currentScene(), sceneNames::metagame);
    game.pressBack();
    game.advance(100ms);
    ASSERT_EQ(game.currentScene(), sceneNames::title);
    // Coming back must not by itself read the pictures: they still rest before the frame that is
    // drawn next.
    EXPECT_TRUE(backdropsRest()) << "read only as they are painted";
    game.engine().draw();
    // Measured after a single frame. Painting put off to a later frame would change the total that
    // is compared after two more.
    const std::size_t afterOne = textureBytes();
    EXPECT_TRUE(backdropsRest());
    game.engine().draw();
    game.engine().draw();
    EXPECT_EQ(textureBytes(), afterOne) << "at rest from the first frame";
}

TEST(TitleScreen, NeitherTheTopBandNorTheDrawerStartsPlay) {
    Title game;
    // Read while the drawer is still closed, since its bounds move with it.
    const double closedLeft = game.named("tabMoreApps").contentBounds().xMin;
    // Two points in the top band, then one 40 inside the left edge of the closed drawer. The last
    // tap opens the drawer, which the next check confirms.
    for (const Vec2 point : {Vec2{1024, 120}, Vec2{1024, 200}, Vec2{closedLeft + 40, 1500}})
        game.tap(point);
    ASSERT_EQ(game.title().drawerState, SceneTitleController::DrawerState::open);
    game.advance(800ms);
    game.tap(game.named("Hollowmere_Icon").contentBounds().centre() +
             Vec2{400, 0}); // Beside it, on the card.
    // As long as a tap on the beach is given to reach the hub in the other tests, so a start of
    // play would have shown by now.
    game.advance(1500ms);
    EXPECT_EQ(game.currentScene(), sceneNames::title);
    EXPECT_EQ(game.hubArrivals, 0);
}

TEST(TitleScreen, TheDrawerOpensClosesAndTurnsBackMidwayFromWhereItIs) {
    Title game({.window = {1366, 768}});
    SceneTitleController& title = game.title();
    const double closed = game.drawerX();
    // The drawer's place is compared with the controller's own figures, which keeps the test free
    // of fixed positions.
    EXPECT_EQ(closed, title.closedX());

    game.tapDrawer();
    EXPECT_DOUBLE_EQ(game.drawerX(), title.openX());
    game.tapDrawer();
    EXPECT_DOUBLE_EQ(game.drawerX(), closed);

    // Tapped without the full wait, to catch the drawer midway. It opens towards smaller x, so
    // more than 100 below the closed place means that it is well on its way.
    game.tap(game.named("txtMore"));
    game.advance(350ms);
    EXPECT_LT(game.drawerX(), closed - 100);
    // The second tap reverses the slide from where the drawer is. A jump to either end would fail
    // one of the two checks that follow.
    game.tap(game.named("txtMore"));
    game.advance(300ms);
    EXPECT_GT(game.drawerX(), title.openX()) << "it turns back before it is open";
    EXPECT_LT(game.drawerX(), closed);
    game.advance(600ms);
    EXPECT_DOUBLE_EQ(game.drawerX(), closed);
    EXPECT_EQ(title.drawerState, SceneTitleController::DrawerState::closed);
}

TEST(TitleScreen, ThePrivacyButtonUnderTheOpenDrawerClosesItOnlyWhereTheDrawerCoversIt) {
    // At 1024 by 768 the open drawer lies over the button, so the tap closes the drawer and no
    // dialog opens. At 1366 by 768 the button is clear of it, so the dialog opens and the drawer
    // stays open.
    for (const auto& [window, covered] :
         {std::pair{PixelSize{1024, 768}, true}, {PixelSize{1366, 768}, false}}) {
        Title game({.window = window});
        game.tapDrawer();
        game.tap(game.named("btnPrivacyPolicy"));
        game.advance(800ms);
        EXPECT_EQ(game.overlay(), covered ? "" : sceneNames::popWebDialog) << window.width;
        EXPECT_EQ(game.title().drawerState, covered ? SceneTitleController::DrawerState::closed
                                                    : SceneTitleController::DrawerState::open)
            << window.width;
    }
}

TEST(TitleScreen, AnEditionsIconOpensTheGateAndARightAnswerItsStorePage) {
    // Both platforms are run because a right answer ends differently: Android opens an address,
    // the iPad a store page by its app id.
    for (const DeviceFacts& device : {iPad(), androidTablet()}) {
        Title game({.device = device});
        game.tapDrawer();
        game.tap(game.named("Fennick_icon"));
        EXPECT_EQ(game.overlay(), sceneNames::popMathGate);
        EXPECT_EQ(game.title().drawerState, SceneTitleController::DrawerState::closed)
            << "the same tap closes it";
        // Gives the gate time to settle before the answer is typed.
        game.advance(100ms);
        game.answerRight();

        EXPECT_EQ(game.overlay(), "");
        EXPECT_EQ(game.currentScene(), sceneNames::title);
        const Settings& settings = game.app.settings();
        if (device.platformName == "Android") {
            EXPECT_THAT(game.system().openedUrls, testing::ElementsAre(settings.fennickUrl));
            EXPECT_TRUE(game.system().storePages.empty());
        } else {
            // Asserted, not expected, because the next line reads the first entry.
            ASSERT_EQ(game.system().storePages.size(), 1U);
            EXPECT_EQ(game.system().storePages[0].appId, settings.fennickiOSAppId);
        }
    }
}

TEST(TitleScreen, TheParentCornerWaitsBehindTheGate) {
    Title game;
    game.tap(game.named("btnParentCorner"));
    game.advance(100ms);
    game.answer("1"); // No product of the gate is that small.
    EXPECT_EQ(game.overlay(), "");
    EXPECT_EQ(game.currentScene(), sceneNames::title);

    // A wrong answer does not shut the corner for good: the same button opens the gate again.
    game.tap(game.named("btnParentCorner"));
    game.advance(100ms);
    game.answerRight();
    EXPECT_EQ(game.currentScene(), sceneNames::about);
    EXPECT_EQ(game.overlay(), "");
}

TEST(MathGate, TakesOnlyThePlainProductAndClosesOnAnythingElse) {
    struct Case {
        std::string typed; ///< Nothing sends the empty field with the arrow.
        std::string shown; ///< In the field once typed.
        bool opens;
    };
    // With both factors at 2 the product is 4. "04" has the same value but is refused, so the text
    // itself has to match. The field drops the letter of "a4", which leaves "4" and opens, and it
    // drops the third key of "449", which leaves "44" and closes.
    for (const Case& test : {Case{"4", "4", true}, Case{"04", "04", false}, Case{"", "", false},
                             Case{"5", "5", false}, Case{"a4", "4", true}, Case{"449", "44", false}}) {
        // A new game for each case, since a right answer leaves the title.
        Title game;
        game.tap(game.named("btnParentCorner"));
        game.advance(100ms);
        // Set once the gate is up, in place of the factors it drew. The answer is checked against
        // these.
        game.gate().varA = game.gate().varB = 2;
        if (test.typed.empty()) {
            game.tap(game.named("btnNext"));
        } else {
            game.typeAnswer(test.typed);
            // Read before the return key, which closes the gate and takes the field with it.
            EXPECT_EQ(game.root().find<EditField>("txfAnswerField")->getText(), test.shown) << test.typed;
            game.pressKey("return");
        }
        game.advance(300ms);
        EXPECT_EQ(game.currentScene(), test.opens ? sceneNames::about : sceneNames::title) << test.typed;
        EXPECT_EQ(game.overlay(), "") << test.typed;
    }
}

/// The title with a family of two, the first child active, and the kid picker down.
struct Picker : Title {
    // The children are stored before the picker is opened, so that its rows are there to show.
    // Slot 1 is active without being chosen.
    Picker() {
        app.appDelegate.appSaveData.setKid(Kid{.id = "1", .nickname = "Mia"}, 1);
        app.appDelegate.appSaveData.setKid(Kid{.id = "2", .nickname = "Noah"}, 2);
        open();
    }

    void open() {
        // Before the two colons C++ looks up namespaces and types but no functions, so the
        // inherited title() does not hide the namespace of the layout.
        tap(title::kidPickerIconAt);
        advance(100ms);
        EXPECT_EQ(overlay(), sceneNames::popKidPicker);
        EXPECT_TRUE(title().kidPickerOpen);
    }
    // The layout's place is moved right by the screen's margin: a centre at x 300 with a margin of
    // 40 is touched at 340.
    Vec2 row(int slot) { return title::pickerRow(slot).centre() + Vec2{engine().stage.screen().margin(), 0}; }
    int activeSlot() { return app.appDelegate.appCredentials.getSelectedKidIndex(); }
    bool shows(std::string_view name) { return named(name).isShown(); }
};

TEST(KidPicker, ListsTheChildrenAndATapOnAnotherMakesItActiveAndCloses) {
    Picker game;
    // The active child appears as plain text on the highlight, the other as a button with a label.
    // The third slot is empty and shows neither.
    EXPECT_TRUE(game.shows("txtKid1") && game.shows("highlight"));
    EXPECT_FALSE(game.shows("btnKid1")) << "the active row takes no touch";
    EXPECT_TRUE(game.shows("btnKid2") && game.shows("btnKid2Label"));
    EXPECT_FALSE(game.shows("btnKid3") || game.shows("btnKid3Label") || game.shows("txtKid3"));

    game.tap(game.row(2));
    EXPECT_EQ(game.overlay(), "");
    EXPECT_EQ(game.activeSlot(), 2);
    EXPECT_FALSE(game.title().kidPickerOpen);

    game.tap(game.named("btnParentCorner")); // Nothing closes what opens just after a choice.
    game.advance(500ms);
    EXPECT_EQ(game.overlay(), sceneNames::popMathGate);
}

TEST(KidPicker, LeavesTheActiveChildWhenTheTouchEndsAwayFromTheRowsOrTheBackKeyCloses) {
    // Three ways to close without a choice: a tap beside the rows, a touch that starts on a row
    // but ends elsewhere, and the back key.
    const std::vector<std::function<void(Picker&)>> closings{
        [](Picker& game) {
            game.tap({1024, 900});
        },
        [](Picker& game) {
            // The finger goes down on the second row but is lifted away from it; where the touch
            // ends is what counts.
            game.press(game.row(2));
            game.slide({1024, 900}, 200ms);
            game.lift();
        },
        [](Picker& game) { game.pressBack(); },
    };
    for (std::size_t closing = 0; closing < closings.size(); ++closing) {
        // Each way gets a new game, so one closing cannot hide what another left behind.
        Picker game;
        closings[closing](game);
        game.advance(100ms);
        EXPECT_EQ(game.overlay(), "") << closing;
        EXPECT_EQ(game.activeSlot(), 1) << closing;
        EXPECT_FALSE(game.title().kidPickerOpen) << closing;
    }
}

TEST(KidPicker, AChoiceFromAnEarlierShowingNeverSwitchesTheChild) {
    Picker game;
    game.press(game.row(2));
    game.pressBack(); // Closed while the finger still lay on the second row.
    // Moved off the row before lifting, so the lift itself chooses nothing.
    game.move({1024, 100});
    game.lift();
    game.advance(100ms);

    // A choice kept from the first press would be carried out when this second showing closes, and
    // slot 2 would be active.
    game.open();
    game.tap(game.row(1)); // On the active row: no row takes the touch.
    EXPECT_EQ(game.overlay(), "");
    EXPECT_EQ(game.activeSlot(), 1);
}

TEST(KidPicker, WithTheActiveSlotEmptyNoRowIsMarkedAndTheBarStaysAtTheFirst) {
    Picker game;
    // The constructor has already opened the picker. It is closed and opened again so that it
    // shows the new active slot, 3, which holds no child.
    game.pressBack();
    game.app.appDelegate.appCredentials.setSelectedKidIndex(3);
    game.advance(100ms);
    game.open();
    // Neither child is active, so both rows are offered as buttons and no plain name is shown.
    EXPECT_FALSE(game.shows("txtKid1") || game.shows("txtKid2"));
    EXPECT_TRUE(game.shows("btnKid1Label") && game.shows("btnKid2Label"));
    EXPECT_TRUE(game.shows("highlight"));
    EXPECT_NEAR(game.named("highlight").contentBounds().centre().y,
                game.named("btnKid1").contentBounds().centre().y, 1e-6);
    // The row's white name must still read on the bar beside it.
    const Bounds bar = game.named("highlight").contentBounds();
    // Sampled 70 in from the bar's left edge, at half its height. White would add up to 3 over the
    // three channels; below 2.4 the average is under 0.8, dark enough for a white name.
    const Color beside = game.pixel({bar.xMin + 70, bar.centre().y});
    EXPECT_LT(beside.r + beside.g + beside.b, 2.4);
}

} // namespace
} // namespace quillo
