/*
 * Runs the screenshot tour on a simulated clock and compares what is on the screen at each picture
 * with a written list. The tour reports a picture through its captured signal, and the handlers
 * there record or disturb the game at that moment. The first test follows the whole tour through
 * its languages, the second takes a screen away to make steps wait, and the third starts without
 * signing out. The list must have one entry for each of the tour's steps, in the same order.
 */
#include "application/scene_names.hpp"
#include "engine/display/text.hpp"
#include "tour_game.hpp"

#include <algorithm>
#include <cstdio>
#include <map>

namespace quillo::devtools {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;
using testing::SizeIs;

/// What a screenshot showed.
struct Seen {
    std::string file;
    std::string scene;
    std::string overlay;
    std::string error; ///< The error popup's message.
    bool signedIn = false;

    bool operator==(const Seen&) const = default;
};

// GoogleTest finds this by the argument's namespace and uses it to print a mismatch in readable
// form.
void PrintTo(const Seen& seen, std::ostream* out) {
    *out << seen.file << " on " << seen.scene << " / " << seen.overlay << " \"" << seen.error << "\""
         << (seen.signedIn ? " signed in" : "");
}

/// Each step's screen, and the error that it shows by its key in "popError".
struct Expected {
    // A reference, so it has to be bound to one of the lasting scene names and not to a temporary
    // string.
    const std::string& scene;
    std::string overlay;
    std::string error;
};

std::vector<Expected> expectedScreens() {
    using namespace sceneNames;
    // An empty overlay name means that no popup is open.
    const std::string none;
    return {{welcome, none},
            {welcome, popSignIn},
            {welcome, popError},
            {welcome, popSignIn},
            {welcome, popError},
            {welcome, popSignIn},
            {welcome, popResetPassword},
            {welcome, popError},
            {welcome, popResetPassword},
            {welcome, popSignIn},
            {welcome, none},
            {createAccount, none},
            {createAccount, popParentAgeDetail},
            {createAccount, none},
            {createAccount, popEmailDetail},
            {createAccount, none},
            {createAccount, popError, "allFields"},
            {createAccount, none},
            {createAccount, none},
            {createAccount, popError, "ineligible"},
            {createAccount, none},
            {addKid, none},
            {addKid, popBirthdateDetail},
            {addKid, none},
            {addKid, popError, "nickname"},
            {addKid, none},
            {addKid, popError, "invalidChildAge"},
            {addKid, none},
            {title, none},
            {title, none},
            {title, popMathGate},
            {about, none},
            {about, none},
            {about, none},
            {about, none},
            {about, popParentMenu},
            {account, none},
            {account, popConfirmation},
            {account, none},
            {account, popError, "parentAccount"},
            {account, none},
            {account, popParentMenu},
            {support, none}};
}

// Gives an empty string if no overlay is open, if it is not the error popup or if the text field
// is not found, so a missing message shows up as a mismatch and not as a crash.
std::string errorShown(support::Game& game) {
    engine::Scene* overlay = game.engine().scenes.overlay();
    const auto* message = overlay && game.overlay() == sceneNames::popError
                              ? overlay->find<engine::Text>("txtErrorMessage")
                              : nullptr;
    return message ? message->text() : "";
}

/// The pictures are kept where people can look at them.
void keepPictures(TourGame& tour) {
    const std::filesystem::path kept = QUILLO_TOUR_PICTURES;
    // Pictures of an earlier run would otherwise stay beside the new ones when a step is renamed
    // or dropped.
    std::filesystem::remove_all(kept);
    std::filesystem::create_directories(kept);
    for (const std::string& name : tour.pictures())
        std::filesystem::copy_file(tour.game.engine().ports.system.folders().documents / name, kept / name);
}

TEST(ScreenshotTour, WalksEveryScreenInEachLanguageAndPhotographsItBeforeEachStep) {
    TourGame tour;
    std::vector<Seen> seen;
    std::vector<Seen> expected;
    std::vector<std::string> names;
    int keyboards = 0;
    const auto screens = expectedScreens();
    for (std::string_view language : tourLanguages) {
        // The loop below uses one index for both lists, so they have to be equally long before it
        // starts.
        ASSERT_THAT(screens, SizeIs(LocaleScreenShots::steps.size()));
        for (std::size_t step = 0; step < screens.size(); ++step) {
            char number[24];
            // The number starts again at 1 in each language, as in "en_001_welcome.png".
            std::snprintf(number, sizeof number, "%03zu", step + 1);
            names.push_back(std::string(language) + "_" + number + "_" +
                            std::string(LocaleScreenShots::steps[step].name) + ".png");
            // The error and the sign-in are left open here and filled in when the picture is
            // taken.
            expected.push_back({names.back(), screens[step].scene, screens[step].overlay});
        }
    }
    // The error's text is looked up as it is shown, in the pass's language; the sign-in is recorded as is.
    tour.game.scope().on(tour.tour.captured, [&](const std::string& file) {
        // The index has already moved on when the signal comes, so the step just photographed is
        // one before it.
        const Expected& screen = screens.at(static_cast<std::size_t>(tour.tour.state.captureIndex - 1));
        // Nothing has been added for this picture yet, so the count of those seen is its own place
        // in the list. Looking it up after the push would give the next entry.
        Seen& wanted = expected.at(seen.size());
        if (!screen.error.empty())
            wanted.error = tour.game.app.localize(screen.error, "popError");
        // The message is read from the screen only where one is expected; the overlay's name still
        // reveals an error popup that should not be there.
        seen.push_back({file, tour.game.currentScene(), tour.game.overlay(),
                        screen.error.empty() ? "" : errorShown(tour.game),
                        tour.game.app.appDelegate.isSignedIn()});
        keyboards += tour.game.stage().keyboard().holder() != nullptr;
        // Each pass starts signed out, and is signed in once it has registered a child.
        wanted.signedIn = tour.tour.state.captureIndex > 28;
    });

    tour.game.app.start();
    tour.run(4150ms);
    EXPECT_THAT(seen, IsEmpty()) << "The first screenshot is due 4.2 s after the start";
    tour.run(100ms);
    EXPECT_THAT(seen, SizeIs(1));
    // The 4250 ms already run are taken off, so the clock stops 333.5 s after the start, 2 s later
    // than the tour's 331.5.
    tour.run(331500ms - 4250ms + 2s);
    keepPictures(tour);

    // The names were collected in the tour's order of languages, while the folder's pictures are
    // compared in alphabetical order.
    std::vector<std::string> files = names;
    std::sort(files.begin(), files.end());
    EXPECT_THAT(tour.pictures(), ElementsAreArray(files));
    EXPECT_THAT(seen, ElementsAreArray(expected));
    EXPECT_EQ(tour.tour.state.localeIndex, 6);
    EXPECT_EQ(keyboards, 0) << "No field may take the keyboard";
    EXPECT_THAT(tour.game.logged("DELAY"), IsEmpty()) << "Every screen comes within its step";
    EXPECT_THAT(tour.game.logged("Testing complete for"), SizeIs(5));
    EXPECT_THAT(tour.game.takeCrashes(), IsEmpty());
    EXPECT_THAT(tour.game.takeProblems(), IsEmpty());
    // Refusals from the service come in the language already, and are shown as they are.
    EXPECT_THAT(tour.game.logged("no text for"),
                testing::Each(testing::Not(testing::ContainsRegex("no text for [A-Za-z]+ [A-Za-z0-9_.]+$"))))
        << "A screen shows a raw key";
    EXPECT_EQ(tour.game.currentScene(), sceneNames::support);
    EXPECT_EQ(tour.game.app.appDelegate.vocalith.locale(), "ja");
}

TEST(ScreenshotTour, AStepWaitsForItsScreenWhileTheScheduleGoesOn) {
    TourGame tour;
    std::map<std::string, std::string> scenes;
    engine::SceneManager& manager = tour.game.engine().scenes;
    tour.game.scope().on(tour.tour.captured, [&](const std::string& file) {
        scenes[file] = manager.currentName();
        // The title screen is away while the steps that wait for it and for its gate come due.
        if (file == "en_029_title.png")
            manager.gotoScene(sceneNames::welcome);
        if (file == "en_031_mathGate.png")
            manager.gotoScene(sceneNames::title);
    });
    tour.game.app.start();
    // The time is enough for picture 33 only because a step that waits does not push back those
    // after it.
    tour.run(4200ms + 33 * stepInterval);

    // The picture is taken on whatever screen is there; it is the step after it that waits. A
    // picture never taken would give an empty name here and fail.
    EXPECT_EQ(scenes["en_030_title2.png"], sceneNames::welcome);
    EXPECT_THAT(tour.game.logged("DELAY").size(), testing::Ge(3u)) << "title2 twice, then mathGate";
    EXPECT_EQ(scenes["en_033_about.png"], sceneNames::about);
    EXPECT_THAT(tour.game.takeCrashes(), IsEmpty());
}

TEST(ScreenshotTour, WithoutTheSignOutThePassStartsOnTheEmptySceneAndEndsThere) {
    // Asked for by the development setting or by the flag on the tour.
    for (const bool bySetting : {false, true}) {
        SCOPED_TRACE(bySetting ? "setting" : "flag");
        Settings settings = TourGame::tourSettings();
        settings.skipSignOut = bySetting;
        TourGame tour(settings);
        // One round sets the setting and the other the flag, so each is shown to be enough alone.
        tour.tour.skipSignOut = !bySetting;
        tour.game.app.start();
        tour.run(10s);
        EXPECT_THAT(tour.pictures(), ElementsAre("en_001_welcome.png"));
        // The empty scene has no controller for the first step to act on, so this crash is
        // expected and has to be taken out of the record.
        EXPECT_THAT(tour.game.takeCrashes(), ElementsAre(testing::HasSubstr("scene.controller not found!")));
        EXPECT_EQ(tour.game.currentScene(), emptySceneName);
        // The tour stands still after its first step, although the clock ran on well past the next
        // ones.
        EXPECT_EQ(tour.tour.state.functionIndex, 1);
    }
}

} // namespace
} // namespace quillo::devtools
