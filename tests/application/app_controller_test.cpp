/*
 * Checks which screen the app opens on and how navigation keeps the screen history, the popup
 * history and the displayed scene in step. Real screens are replaced by spies that keep the
 * parameters they were shown with and can run a callback as they close. The navigation tests make
 * a request or press a key, advance the game so that the change takes effect, then compare the
 * histories with what is displayed. Spies are registered before the app starts, because starting
 * it already selects a screen.
 */
#include "application/scene_names.hpp"
#include "application/scene_view.hpp"
#include "support/game.hpp"
#include "support/matchers.hpp"

namespace quillo {
namespace {

using namespace engine;
using namespace support;
using namespace sceneNames;
using sceneNames::metagame;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using Names = std::vector<std::string>;

const std::string popA = "lib.scenes.popA";
const std::string popB = "lib.scenes.popB";

struct Spy : SceneController {
    using SceneController::SceneController;

    void postShow(const SceneEvent& event) override { params = event.params; }
    void postHide(const SceneEvent& event) override {
        // Waiting for the did phase keeps the callback from running in an earlier phase of the
        // same hide. The exchange empties onClosed before the call, so a callback that navigates
        // and causes another hide cannot run twice.
        if (event.phase == Phase::did && onClosed)
            std::exchange(onClosed, {})();
    }

    std::any params;
    Callback onClosed;
};

// The scene must be non-null and controlled by a Spy. Casting to references makes a wrong type
// throw std::bad_cast at once instead of yielding a null pointer.
Spy& spyOf(Scene* scene) {
    return dynamic_cast<Spy&>(dynamic_cast<SceneView&>(*scene).controller());
}

void defineSpies(Game& game) {
    for (const std::string& name : {welcome, title, createAccount, account, metagame, popSignIn, popA, popB})
        defineScreen<Spy>(game.app, name, {});
}

TEST(SceneNames, APartOfTheNameMarksPopupsAndActivities) {
    const std::tuple<std::string, bool, bool> names[] = {
        {popError, true, false},
        {"pop" + fade, true, false}, // How the white fade reports itself.
        {"lib.popups.kidPicker", true, false},
        {title, false, false},
        {activityMenu, false, false},
        {"activities.castle.castle", false, true},
        {"", false, false},
    };
    for (const auto& [name, popup, activity] : names) {
        EXPECT_EQ(AppController::isPopup(name), popup) << name;
        EXPECT_EQ(AppController::isActivity(name), activity) << name;
    }
}

TEST(Launch, TheFirstScreenDependsOnFamilyLaunchAndFlags) {
    struct Case {
        bool signedIn;
        Launch launch;
        Names history;
        std::optional<std::string> launchActivity;
        bool skipToMetagame = false;
    };
    // A launch activity is not followed while signed out: the first row names castle yet stays on
    // welcome. When a link and a second value are both given, the second wins, so pitchy replaces
    // castle. A link with an empty activity name or a trailing slash leaves the family on the
    // title, and so must the malformed one with 1,048,576 slashes. With skipToMetagame the hub
    // opens without sign-in, and the activity is dropped.
    const Case cases[] = {
        {false, {.activity = "castle"}, {welcome}},
        {true, {}, {title}},
        {true, {"quillo://activity/castle"}, {title, metagame}, "castle"},
        {true, {"quillo://activity/castle", "pitchy"}, {title, metagame}, "pitchy"},
        {true, {.activity = "metagame"}, {title, metagame}, "metagame"},
        {true, {"quillo://activity/castle/"}, {title}},
        {true, {"quillo://activity/"}, {title}},
        {true, {"//activity/../../\xff%00" + std::string(1 << 20, '/') + "//activity/fishy"}, {title}},
        {false, {.activity = "castle"}, {metagame}, {}, true},
    };
    for (const Case& given : cases) {
        Game game({.skipToMetagame = given.skipToMetagame, .skipIntroVideo = true});
        defineSpies(game);
        if (given.signedIn)
            game.signIn();
        game.app.start(given.launch);
        game.advance(100ms);

        // The distance from the start of the array is the row's index. This works only because the
        // loop takes each case by reference; a copy would have an unrelated address.
        SCOPED_TRACE(&given - cases);
        EXPECT_EQ(game.app.appController.sceneHistory, given.history);
        EXPECT_EQ(game.currentScene(), given.history.back());
        const SceneEvent show{.params = spyOf(game.engine().scenes.currentScene()).params};
        EXPECT_EQ(show.paramsAs<MetagameParams>().launchActivity, given.launchActivity);
    }
}

TEST(Launch, SkippingToTheMissingActivityMenuLogsAnError) {
    Game game({.logChannels = Names{}, .skipToActivityMenu = true, .skipIntroVideo = true});
    game.app.start();
    game.advance(100ms);
    EXPECT_THAT(game.logged("<error>"),
                ElementsAre(HasSubstr("no scene named \"lib.scenes.sceneActivityMenu\"")));
}

// Each test begins signed in, with the title as the sole entry of the screen history. Signing in
// comes before the start because the first screen depends on it.
struct NavigationTest : testing::Test {
    NavigationTest() {
        defineSpies(game);
        game.signIn();
        game.app.start();
        game.advance();
    }

    void forward(const ForwardActionRecord& record) {
        navigation.forwardAction(record);
        game.advance();
    }
    void pressBack() {
        game.pressBack();
        game.advance();
    }

    // Declared first because the two references below are initialised from it, and members are
    // initialised in order of declaration.
    Game game{{.skipIntroVideo = true}};
    AppController& navigation = game.app.appController;
    SceneManager& scenes = game.engine().scenes;
};

TEST_F(NavigationTest, TheBackKeyUndoesPopupsThenScreensThenLeavesTheApp) {
    forward({.gotoScene = metagame});
    // One record both changes the screen and opens a popup over it. With popB on top, five presses
    // of the back key are needed: they undo popB, popA, account and metagame, and the fifth leaves
    // the app from the title.
    forward({.gotoScene = account, .showOverlay = popA, .params = 7});
    forward({.showOverlay = popB});
    EXPECT_THAT(navigation.sceneHistory, ElementsAre(title, metagame, account));
    EXPECT_THAT(navigation.popupHistory, ElementsAre(popA, popB));

    pressBack();
    EXPECT_EQ(game.overlay(), popA);
    EXPECT_FALSE(spyOf(scenes.overlay()).params.has_value());
    pressBack();
    EXPECT_EQ(game.overlay(), "");
    EXPECT_THAT(navigation.popupHistory, IsEmpty());
    pressBack();
    EXPECT_EQ(game.currentScene(), metagame);
    EXPECT_THAT(navigation.sceneHistory, ElementsAre(title, metagame));
    pressBack();
    EXPECT_THAT(navigation.sceneHistory, ElementsAre(title));
    EXPECT_FALSE(game.engine().hasExited());
    pressBack();
    EXPECT_TRUE(game.engine().hasExited());
}

TEST_F(NavigationTest, ReachingTheTitleStartsBothHistoriesAfresh) {
    forward({.gotoScene = account, .showOverlay = popA});
    navigation.exitParentCorner();
    game.advance();
    EXPECT_THAT(navigation.sceneHistory, ElementsAre(title));
    EXPECT_THAT(navigation.popupHistory, IsEmpty());
    EXPECT_EQ(game.overlay(), "");
}

TEST_F(NavigationTest, APopupMayNavigateAsItCloses) {
    forward({.showOverlay = popSignIn});
    forward({.showOverlay = popA});
    // The callback runs while popA is closing and the back key is about to uncover popSignIn. Its
    // request has to win: popB ends on top, popA is dropped and popSignIn stays beneath it in the
    // history.
    spyOf(scenes.overlay()).onClosed = [&] { navigation.forwardAction({.showOverlay = popB}); };
    pressBack();
    EXPECT_EQ(game.overlay(), popB);
    EXPECT_THAT(navigation.popupHistory, ElementsAre(popSignIn, popB));

    // Now popB closes because popA is being opened. The opening already under way wins, so the
    // callback's request must not replace popA.
    spyOf(scenes.overlay()).onClosed = [&] { navigation.forwardAction({.showOverlay = popSignIn}); };
    forward({.showOverlay = popA});
    EXPECT_EQ(game.overlay(), popA);
    EXPECT_EQ(navigation.popupHistory.back(), popA);

    spyOf(scenes.overlay()).onClosed = [&] { navigation.forwardAction({.gotoScene = account}); };
    pressBack();
    EXPECT_EQ(game.currentScene(), account);
    EXPECT_EQ(game.overlay(), "");
}

TEST_F(NavigationTest, ButtonsTakeTheirRoutes) {
    // The rows run in order on one game, so each begins where the previous one ended. The scene
    // name passed with a button decides its route, whatever is displayed: btnSignOut from welcome
    // changes nothing, but from account, passed while the title is up, it signs the family out.
    const std::tuple<const char*, std::string, Names, std::string> steps[] = {
        {"btnSignOut", welcome, {title}, ""},
        {"sea_BG", title, {title, metagame}, ""},
        {"btnBack", metagame, {title}, ""},
        {"btnSignOut", account, {welcome}, ""},
        {"btnSignIn", welcome, {welcome}, popSignIn},
        {"btnClose", popSignIn, {welcome}, ""},
        {"btnContinue", welcome, {welcome, createAccount}, ""}};
    for (const auto& [button, scene, history, overlay] : steps) {
        navigation.onTransitionFromButtonPress(button, scene);
        game.advance();
        EXPECT_EQ(navigation.sceneHistory, history) << button;
        EXPECT_EQ(game.overlay(), overlay) << button;
        EXPECT_EQ(game.app.appDelegate.isSignedIn(), history.front() == title) << button;
    }
}

/// A popup that holds one field.
struct Form : SceneController {
    using SceneController::SceneController;

    void postCreate(const SceneEvent&) override {
        app.editFields.newEditField(sceneGroup(), {.x = 1024, .y = 600, .width = 600}).name = "txfName";
    }
};

TEST_F(NavigationTest, TheBackKeyFirstForgetsTheFieldEditedLast) {
    const std::string popForm = "lib.scenes.popForm";
    defineScreen<Form>(game.app, popForm, {});
    // Looked up at every use, because the popup is opened twice and a reference kept from the
    // first opening could outlive its field.
    const auto field = [&]() -> EditField& { return dynamic_cast<EditField&>(game.shown("txfName")); };
    const auto typeIn = [&](const std::string& text) {
        game.tap(*field().displayText());
        game.type(text);
    };
    forward({.showOverlay = popForm});

    typeIn("Ada");
    pressBack(); // While it is edited: the editing ends, and nothing else happens.
    EXPECT_FALSE(field().getEditMode());
    EXPECT_EQ(game.app.fieldFocus.getFocusedField(), nullptr);
    EXPECT_EQ(game.overlay(), popForm);

    typeIn("m");
    game.pressKey("return");
    EXPECT_FALSE(field().getEditMode());
    pressBack(); // Ended by its return key, the field is still the one recorded: the key only forgets it.
    EXPECT_EQ(game.overlay(), popForm);
    EXPECT_EQ(game.app.fieldFocus.getFocusedField(), nullptr);
    pressBack();
    EXPECT_EQ(game.overlay(), "");

    forward({.showOverlay = popForm});
    typeIn("y");
    game.engine().handle(SystemEvent::suspend);
    EXPECT_FALSE(field().getEditMode());
    game.engine().handle(SystemEvent::resume);

    // A field that has gone with its popup is remembered all the same.
    typeIn("x");
    game.pressKey("return");
    navigation.backAction({.removeOverlay = true});
    game.advance();
    // The remembered field uses up this press although its popup is gone; the next press finds
    // nothing to forget or undo and leaves the app.
    pressBack();
    EXPECT_FALSE(game.engine().hasExited());
    EXPECT_THAT(navigation.sceneHistory, ElementsAre(title));
    pressBack();
    EXPECT_TRUE(game.engine().hasExited());
}

TEST_F(NavigationTest, AScreenFadeGoesToWhiteAndBack) {
    // Over black, each channel of the centre pixel equals the strength of the white. The fade
    // rises for 200 ms and falls for 200 ms, so samples at 100, 200, 300 and 400 ms give 0.5, 1,
    // 0.5 and 0.
    game.stage().background = colors::black;
    navigation.showScreenFade(400ms);
    for (const double whiteness : {0.5, 1.0, 0.5, 0.0}) {
        game.advance(100ms);
        EXPECT_THAT(game.pixel(Screen::centre), looksLike({whiteness, whiteness, whiteness}));
    }
    EXPECT_EQ(game.overlay(), "");
    EXPECT_THAT(navigation.sceneHistory, ElementsAre(title));
}

TEST_F(NavigationTest, ALoadingRoutineTakesOneStepATick) {
    int steps = 0;
    // The routine runs to its first yield inside loadScene, so steps is 1 before any tick. Two
    // ticks make it 2 and 3; at 3 the loop ends, and the last tick adds nothing.
    navigation.loadScene([&steps]() -> Routine {
        while (++steps < 3)
            co_await AppController::yield();
    });
    for (const int expected : {1, 2, 3, 3}) {
        EXPECT_EQ(steps, expected);
        game.advance();
    }
}

} // namespace
} // namespace quillo
