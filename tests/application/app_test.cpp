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
    return loadSettings(TempFolder().write("settings.json", json));
}

TEST(Settings, AFileReplacesValuesOneByOneAndTablesAsAWhole) {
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
    EXPECT_THAT(game.system().printed,
                ElementsAre("No development settings", "ORVEL_WARNING: No log channels enabled"));
}

TEST(App, AStartUpgradesOldSaveDataWhichThenSurvivesRestartsUntilSignOut) {
    TempFolder documents;
    documents.write("appSaveData.json",
                    R"({"KID_ID": "9", "KID_NICKNAME": "Mo", "hasSeenMetagame": 1, "lastLevelcastle": 4})");
    const auto run = [&](const std::function<void(AppDelegate&)>& check) {
        Game game({}, {.documents = documents.path()});
        game.app.start();
        check(game.app.appDelegate);
    };

    std::string installId;
    run([&](AppDelegate& delegate) {
        EXPECT_FALSE(delegate.isSignedIn());
        delegate.appSaveData.setParent({.name = "Zoë", .password = "größer"});
        installId = delegate.appSaveData.getUuid();
    });
    run([&](AppDelegate& delegate) {
        EXPECT_TRUE(delegate.isSignedIn());
        EXPECT_EQ(delegate.appSaveData.getParent().password, "größer");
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

TEST(App, ADamagedSaveFileStartsAsANewInstall) {
    for (const char* content : {"", "{\"PARENT_NAME\": \"Ro", "[1]",
                                R"({"PARENT_NAME": 7, "KID_ID": [], "hasSeenMetagame": "1"})"}) {
        TempFolder documents;
        documents.write("appSaveData.json", content);
        Game game({.skipIntroVideo = true}, {.documents = documents.path()});
        game.defineBlank(sceneNames::welcome);
        game.app.start();
        EXPECT_EQ(game.currentScene(), sceneNames::welcome) << content;
    }
}

TEST(App, EveryStartCopiesTheLocalPagesAndLoadsTheLanguage) {
    TempFolder folder;
    folder.write("assets/html/tos.txt", "new terms");
    folder.write("assets/html/privacy_policy.txt", "policy");
    folder.write("assets/lang/nimbraStrings_en.json", R"({"general": {"hello": "Hello"}})");
    folder.write("assets/lang/nimbraStrings_fr.json", R"({"general": {"hello": "Salut"}})");
    folder.write("documents/tos.html", "old terms");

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
    EXPECT_EQ(sceneWhenTestsBegan, "");
    EXPECT_THAT(game.logged("running profiler for 10000ms after 5000ms delay..."), SizeIs(1));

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

TEST(App, KidFormsAreKeptWithoutGaps) {
    Game game;
    AppDelegate& delegate = game.app.appDelegate;
    const KidForm mo{"Mo", "3", "2021"};
    const KidForm kai{"Kai", "12", "2022", Gender::male};
    EXPECT_TRUE(delegate.storeKidForms({mo, {}, kai, mo}));
    EXPECT_THAT(delegate.kidForms, ElementsAre(mo, kai));
    EXPECT_FALSE(delegate.storeKidForms({{}, {}, {}, mo}));
    EXPECT_THAT(delegate.kidForms, IsEmpty());

    // Put by its place, a form leaves empty ones before it.
    delegate.storeKidFrom(kai, 2);
    EXPECT_THAT(delegate.kidForms, ElementsAre(KidForm{}, kai));
    delegate.storeKidFrom(mo, 1);
    delegate.storeKidFrom(mo, 4);
    EXPECT_THAT(delegate.kidForms, ElementsAre(mo, kai));
}

TEST(ImageSuffix, HalfSizePicturesServeSmallScreens) {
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
    EXPECT_EQ(bytes() - before, 128U * 128 * 4);
    game.resize({1920, 1080});
    EXPECT_EQ(bytes() - before, 256U * 256 * 4);
}

} // namespace
} // namespace quillo
