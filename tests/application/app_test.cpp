/*
 * Starts the app with chosen settings and save files and checks the results: loaded settings, log
 * lines, family data, localised text, picture sizes and how often a screen is redrawn. Where data
 * must survive a restart, several Game objects in turn are given the same temporary documents
 * folder, so files alone carry state between them. The tests move time on by advancing the game,
 * which lets them count timed events exactly. Listeners are connected before the app starts, since
 * signals may fire during the start itself.
 */
#include "application/image_suffix.hpp"
#include "application/scene_names.hpp"
#include "engine/display/image.hpp"
#include "support/game.hpp"
#include "support/matchers.hpp"

namespace quillo {
namespace {

using namespace support;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

Settings settingsFrom(std::string_view json) {
    // The temporary folder lives until the end of this full expression, so the file still exists
    // while loadSettings reads it.
    return loadSettings(TempFolder().write("settings.json", json));
}

TEST(Settings, AFileReplacesValuesOneByOneAndTablesAsAWhole) {
    // Keys absent from the file keep their defaults, as appKey does, and the unknown uiScale is
    // ignored. A table is not merged: naming only castle leaves fort as the sole game key and
    // takes the metagame key away. A null is accepted where a wrong type would be refused, and the
    // upper-case SKIP_SIGN_OUT sets skipSignOut.
    const Settings settings =
        settingsFrom(R"({"appVersion": "3", "debugHud": true, "releaseBuild": null, "fontBoldJa": "X",
        "logChannels": [], "debugLanguage": "fr", "activityKeys": {"castle": "fort"}, "uiScale": 2,
        "SKIP_SIGN_OUT": true})");
    EXPECT_EQ(settings.appVersion, "3");
    EXPECT_EQ(settings.appKey, "quillo");
    EXPECT_TRUE(settings.debugHud && !settings.releaseBuild && !settings.castleAutoBuild);
    EXPECT_TRUE(settings.skipSignOut);
    EXPECT_EQ(settings.fontBoldJa, "X");
    EXPECT_EQ(settings.logChannels, std::vector<std::string>());
    EXPECT_EQ(settings.debugLanguage, "fr");
    EXPECT_THAT(settings.activityKeys.games(), ElementsAre("fort"));
    EXPECT_EQ(settings.activityKeys.metagame, "");
}

TEST(Settings, AMalformedFileIsRefusedByName) {
    // Broken JSON, a top level that is no object, and values or list elements of the wrong type
    // all have to throw. The message must contain the file's name, so that whoever edits the
    // settings knows where to look.
    for (const char* json : {"", "[]", "{\"a\": 1", R"({"debugHud": 1})", R"({"logChannels": "all"})",
                             R"({"logChannels": [1]})", R"({"activityKeys": 3})", R"({"remoteHost": {}})"})
        EXPECT_THAT([&] { settingsFrom(json); },
                    testing::ThrowsMessage<std::runtime_error>(HasSubstr("settings.json")))
            << json;
}

TEST(App, WithTheShippedSettingsItSaysTwoLinesAndNoMore) {
    Game game;
    game.app.start();
    game.advance(5s);
    // The match is exact, so any further line printed during the five seconds fails the test.
    EXPECT_THAT(game.system().printed,
                ElementsAre("No development settings", "ORVEL_WARNING: No log channels enabled"));
}

TEST(App, AStartUpgradesOldSaveDataWhichThenSurvivesRestartsUntilSignOut) {
    TempFolder documents;
    documents.write("appSaveData.json",
                    R"({"KID_ID": "9", "KID_NICKNAME": "Mo", "hasSeenMetagame": 1, "lastLevelcastle": 4})");
    // Each run builds its own Game and destroys it on return. Only the documents folder passes
    // from one run to the next, so a value found later must have been written to disk.
    const auto run = [&](const std::function<void(AppDelegate&)>& check) {
        Game game({}, {.documents = documents.path()});
        game.app.start();
        check(game.app.appDelegate);
    };

    std::string installId;
    // A stored kid alone does not count as signed in; it takes the parent set here, which the next
    // start has to find again.
    run([&](AppDelegate& delegate) {
        EXPECT_FALSE(delegate.isSignedIn());
        delegate.appSaveData.setParent({.name = "Zoë", .password = "größer"});
        installId = delegate.appSaveData.getUuid();
    });
    run([&](AppDelegate& delegate) {
        EXPECT_TRUE(delegate.isSignedIn());
        EXPECT_EQ(delegate.appSaveData.getParent().password, "größer");
        // The old keys carry no kid number, so their data becomes that of kid 1: lastLevelcastle
        // gives castle level 4, and hasSeenMetagame of 1 reads back as level 2 of metagame_quillo.
        EXPECT_EQ(delegate.appSaveData.getKid(1).value().nickname, "Mo");
        EXPECT_EQ(delegate.appSaveData.getCurrentActivityLevel("castle"), 4);
        EXPECT_EQ(delegate.appSaveData.getCurrentActivityLevel("metagame_quillo"), 2);
        delegate.signOut();
    });
    run([&](AppDelegate& delegate) {
        EXPECT_FALSE(delegate.isSignedIn());
        EXPECT_TRUE(delegate.appSaveData.isInstalled());
        EXPECT_EQ(delegate.appSaveData.getUuid(), installId);
    });
}

TEST(App, ADamagedSaveFileStartsAsANewInstallAndIsKeptAside) {
    // The first three contents cannot be read as a save object, so the file has to be kept under
    // another name with its bytes unchanged. The last one is a proper object whose values have the
    // wrong types: it too leads to welcome, but no copy is set aside.
    for (const auto& [content, unreadable] :
         {std::pair{"", true},
          {"{\"PARENT_NAME\": \"Ro", true},
          {"[1]", true},
          {R"({"PARENT_NAME": 7, "KID_ID": [], "hasSeenMetagame": "1"})", false}}) {
        TempFolder documents;
        documents.write("appSaveData.json", content);
        Game game({.skipIntroVideo = true}, {.documents = documents.path()});
        game.defineBlank(sceneNames::welcome);
        game.app.start();
        EXPECT_EQ(game.currentScene(), sceneNames::welcome) << content;
        const std::string aside = "appSaveData.json.unreadable-1718452800";
        if (unreadable) {
            EXPECT_EQ(documents.read(aside), content);
        } else {
            EXPECT_FALSE(std::filesystem::exists(documents / aside)) << content;
        }
    }
}

// Earlier versions stored the enciphered password's bytes raw, which is no UTF-8.
TEST(App, AFamilyFromAnEarlierVersionOpensOnTheTitleAsItLeftIt) {
    TempFolder documents;
    // The escaped bytes stand in an ordinary literal between raw ones, because a raw string would
    // keep the backslashes as text. Adjacent literals are joined into one string.
    const std::string earlier =
        R"({"INSTALLED":"Y","PARENT_ID":"5","PARENT_NAME":"Sam","PARENT_EMAIL":"sam@example.org",
        "PARENT_CRYPTOR":")"
        "\x80\x92\x90\x9f\x60\xa1\xab\x9d\xa4"
        R"(","KID_ID1":"11","KID_NICKNAME1":"Ada",
        "KID_GENDER1":"F","KID_BIRTH_YEAR1":2020,"KID_BIRTH_MONTH1":3,"CURRENT_ACTIVITY_LEVEL1castle":4,
        "VERSION_LAST_LAUNCH":"2.2.0"})";
    documents.write("appSaveData.json", earlier);
    // The second start reads what the first left in the folder, so a conversion that is lost, or
    // applied twice to the password, shows up there.
    for (int start = 1; start <= 2; ++start) {
        Game game({.skipIntroVideo = true}, {.documents = documents.path()});
        game.app.start();
        game.advance(300ms);
        EXPECT_EQ(game.currentScene(), sceneNames::title) << "start " << start;
        const AppSaveData& saved = game.app.appDelegate.appSaveData;
        EXPECT_EQ(saved.getParent(), (Parent{"5", "Sam", "sam@example.org", "Secr3t~pw"}))
            << "start " << start;
        EXPECT_EQ(saved.getKid(1).value().nickname, "Ada");
        EXPECT_EQ(saved.getKidActivityLevel("castle", 1), 4);
    }
}

TEST(App, EveryStartCopiesTheLocalPagesAndLoadsTheLanguage) {
    TempFolder folder;
    folder.write("assets/html/tos.txt", "new terms");
    folder.write("assets/html/privacy_policy.txt", "policy");
    folder.write("assets/lang/nimbraStrings_en.json", R"({"general": {"hello": "Hello"}})");
    folder.write("assets/lang/nimbraStrings_fr.json", R"({"general": {"hello": "Salut"}})");
    folder.write("documents/tos.html", "old terms");

    // Without a debug language the device's fr is used. An unknown one, xx, falls back to English
    // and not to the device's language.
    for (const auto& [debugLanguage, hello] :
         {std::pair<std::optional<std::string>, std::string>{{}, "Salut"}, {"xx", "Hello"}}) {
        Game game({.debugLanguage = debugLanguage},
                  {.assets = folder / "assets", .documents = folder / "documents"});
        game.system().setLanguage("fr");
        game.app.start();
        EXPECT_EQ(game.app.localize("hello"), hello);
    }
    EXPECT_EQ(folder.read("documents/tos.html"), "new terms");
    EXPECT_EQ(folder.read("documents/privacy_policy.html"), "policy");
}

TEST(App, AnExceptionInTheEventLoopGoesToTheCrashLogAndPlayGoesOn) {
    Game game;
    game.app.start();
    // The exception is thrown 10 ms into a 100 ms advance. It must not escape from that call, and
    // its message has to reach the log file.
    game.scope().after(10ms, [] { throw std::runtime_error("sand in the gears"); });
    game.advance(100ms);
    EXPECT_THAT(game.takeCrashes(), SizeIs(1));
    EXPECT_EQ(game.app.logger.readLogFile(), "sand in the gears");
}

TEST(App, DevelopmentFlagsDoTheirWork) {
    Game game(settingsFrom(
        R"({"logChannels": ["memory", "profiler", "spineManager"], "runProfiler": true, "runTests": true,
        "outputMemoryUsage": true, "outputActiveSpines": true, "disableSounds": true, "disableMusic": true})"));
    std::optional<std::string> sceneWhenTestsBegan;
    game.scope().on(game.app.testsRequested, [&] { sceneWhenTestsBegan = game.currentScene(); });
    game.app.start();
    // The request for tests comes during the start, before any scene is current, which is why the
    // listener is connected first.
    EXPECT_EQ(sceneWhenTestsBegan, "");
    EXPECT_THAT(game.logged("running profiler for 10000ms after 5000ms delay..."), SizeIs(1));

    // Clearing the output limits the counts to what follows. The profiler waits 5000 ms and
    // measures for 10000 ms, so 15100 ms leaves 100 ms for its report; 600 frames in ten seconds
    // agree with the median of 16.7 ms.
    game.system().printed.clear();
    game.advance(15100ms);
    EXPECT_THAT(game.logged("Memory Usage:"), SizeIs(7));
    EXPECT_THAT(game.logged("600 frames, median 16.7 ms"), SizeIs(1));
    EXPECT_THAT(game.logged("active spines:"), testing::Not(IsEmpty()));

    const std::string music = "assets/sounds/metagame/background.mp3";
    game.app.audioManager.playMusic(music);
    EXPECT_FALSE(game.app.audioManager.playSound(music));
    EXPECT_FALSE(game.audio().stream());
}

TEST(App, SkippingToTheHubEntersItOnceWithOrWithoutTheFilm) {
    for (const bool skipIntroVideo : {true, false}) {
        SCOPED_TRACE(skipIntroVideo ? "without the film" : "with the film");
        Game game({.skipToMetagame = true, .skipIntroVideo = skipIntroVideo});
        int entries = 0;
        game.scope().on(game.engine().scenes.sceneChanging, [&](const std::string&, const std::string& to) {
            // The comparison adds 1 for a change to the hub and 0 for any other, so a second entry
            // at the end of the film would be counted.
            entries += to == sceneNames::metagame;
        });
        game.app.start();
        game.advance(5s);
        EXPECT_EQ(entries, 1);
        EXPECT_EQ(game.app.appDelegate.appSaveData.getActivityStartCount("metagame_quillo"), 1);
        EXPECT_THAT(game.app.appController.sceneHistory, ElementsAre(sceneNames::metagame));
    }
}

TEST(App, KidFormsAreKeptWithoutGaps) {
    Game game;
    AppDelegate& delegate = game.app.appDelegate;
    const KidForm mo{"Mo", "3", "2021"};
    const KidForm kai{"Kai", "12", "2022", Gender::male};
    // Only the first three places are taken, and empty forms among them are closed up: the empty
    // second and the fourth are dropped, leaving mo and kai. The result tells whether any form was
    // kept, so a form in the fourth place alone gives false and clears the list.
    EXPECT_TRUE(delegate.storeKidForms({mo, {}, kai, mo}));
    EXPECT_THAT(delegate.kidForms, ElementsAre(mo, kai));
    EXPECT_FALSE(delegate.storeKidForms({{}, {}, {}, mo}));
    EXPECT_THAT(delegate.kidForms, IsEmpty());

    // Put by its place, a form leaves empty ones before it.
    delegate.storeKidFrom(kai, 2);
    // Places count from 1, so kai at place 2 makes an empty form at place 1, which mo then fills.
    // Place 4 is out of range and changes nothing.
    EXPECT_THAT(delegate.kidForms, ElementsAre(KidForm{}, kai));
    delegate.storeKidFrom(mo, 1);
    delegate.storeKidFrom(mo, 4);
    EXPECT_THAT(delegate.kidForms, ElementsAre(mo, kai));
}

TEST(ImageSuffix, HalfSizePicturesServeSmallScreens) {
    // Window and model decide together: at 1024 by 700 the PC gets the half-size pictures and
    // iPad2,5 does not. A smaller window is not enough either, since 800 by 600 on the PC gets no
    // suffix.
    const std::tuple<engine::PixelSize, const char*, const char*> screens[] = {
        {{1024, 768}, "iPad2,5", "@2"}, {{1024, 700}, "iPad2,5", ""}, {{1024, 700}, "PC", "@2"},
        {{800, 600}, "PC", ""},         {{1280, 720}, "PC", ""},      {{2048, 1536}, "iPad4,1", ""}};
    for (const auto& [window, model, suffix] : screens)
        EXPECT_EQ(imageSuffixFor(engine::Screen(window), model), suffix)
            << window.width << 'x' << window.height << model;
}

TEST(ImageSuffix, PicturesFollowTheWindowAndKeepTheirSize) {
    Game game;
    const auto bytes = [&] { return game.window().renderer().textureBytes(); };
    const std::size_t before = bytes();
    EXPECT_EQ(game.root().add<engine::Image>("assets/images/icon.png").size, (engine::Size{256, 256}));
    // The layout size stays 256 by 256 while the texture takes four bytes a pixel: 65,536 bytes
    // for the half-size picture, then 262,144 once the larger window brings in the full one.
    // Subtracting the earlier total leaves out textures that were there before.
    EXPECT_EQ(bytes() - before, 128U * 128 * 4);
    game.resize({1920, 1080});
    EXPECT_EQ(bytes() - before, 256U * 256 * 4);
}

// A still screen is drawn again only for a tick in which a timer ran, since that may have changed it: the
// hub, built beneath, lights its gifts now and then.
TEST(App, OnlyScreensWhereSomethingMovesAreDrawnAgain) {
    struct Case {
        std::string scene;
        bool moves;
    };
    const Case cases[] = {{sceneNames::title, true},
                          {sceneNames::account, false},
                          {sceneNames::about, false},
                          {sceneNames::metagame, true},
                          {sceneNames::welcome, false}};
    Game game;
    game.signIn();
    game.app.start();
    ASSERT_TRUE(game.advanceUntil([&] { return game.currentScene() == sceneNames::title; }));
    for (const auto& [scene, moves] : cases) {
        game.app.appController.forwardAction({.gotoScene = scene});
        game.advance(3s);
        ASSERT_EQ(game.currentScene(), scene);
        // After three seconds for the change of screen to settle, this draw uses up any redraw
        // still pending, so that the count starts from a resting screen.
        game.engine().draw();
        int drawn = 0;
        int rested = 0;
        for (int frame = 0; frame < 300; ++frame) {
            game.advance();
            // The need for drawing is read before the draw that satisfies it, and the rest time
            // after it; the other order would make a moving screen look still.
            drawn += game.engine().needsDrawing() ? 1 : 0;
            game.engine().draw();
            rested += game.engine().restFor() > Driver::frameTime ? 1 : 0;
        }
        if (moves) {
            EXPECT_EQ(drawn, 300) << scene;
        } else {
            // A tenth of the 300 frames is allowed for timers that run now and then. In the other
            // 270 the loop must be able to sleep longer than one frame.
            EXPECT_LE(drawn, 30) << scene;
            EXPECT_GE(rested, 270) << scene << " lets the loop sleep";
        }
    }
}

} // namespace
} // namespace quillo
