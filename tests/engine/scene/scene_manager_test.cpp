/*
 * Drives the scene manager through changes, overlays and failures, and compares the order of the
 * scenes' own events. Every scene is a ScriptedScene that reports to one shared Script, which
 * notes the event and then runs the plan a test has set for it, so a test can call the manager
 * again from the middle of a change. Scene a is red and the others are blue, so one pixel tells
 * which is on top. The fixture starts with a showing and its first events thrown away.
 */
#include "engine/display/image.hpp"
#include "engine/display/shapes.hpp"
#include "support/driver.hpp"
#include "support/matchers.hpp"

namespace engine {
namespace {

using namespace support;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// Notes every event, and runs what the test has planned for it, once.
struct Script {
    void happen(const std::string& event) {
        events.push_back(event);
        // The plan is taken out of the map before it runs. It may therefore set off the same event
        // again without repeating itself, and it stays alive while it runs even if the map
        // changes. The event was noted first, so whatever the plan causes is listed after it.
        if (auto plan = plans.extract(event))
            plan.mapped()();
    }

    std::vector<std::string> events;
    std::map<std::string, Callback> plans;
    SceneEvent lastShow;
};

class ScriptedScene : public Scene {
public:
    ScriptedScene(Stage& stage, Script& script) : Scene(stage), script_(script) {}

    void create(const SceneEvent&) override {
        auto& panel = add<Rect>(Size{1000, 1000}, name == "a" ? red : blue);
        scope().on(panel.touch, [this](const Touch&) { script_.happen(name + " touched"); });
        script_.happen(name + " create");
    }
    void show(const SceneEvent& event) override {
        // Kept before the event is told, so that a plan already sees it.
        script_.lastShow = event;
        script_.happen(name + (event.phase == Phase::will ? " will show" : " did show"));
    }
    void hide(const SceneEvent& event) override {
        script_.happen(name + (event.phase == Phase::will ? " will hide" : " did hide"));
    }
    void destroy(const SceneEvent&) override { script_.happen(name + " destroy"); }

private:
    Script& script_;
};

struct SceneManagerTest : testing::Test {
    SceneManagerTest() {
        for (const char* name : {"a", "b", "pop", "pop2"})
            scenes.define<ScriptedScene>(name, script);
        scenes.gotoScene("a");
        events();
    }

    std::vector<std::string> events() {
        // One frame has to pass, because "did show" comes with the frame after the change and not
        // from gotoScene() itself.
        driver.advance();
        return std::exchange(script.events, {});
    }

    // Declared before the driver, so it outlives the scenes that hold a reference to it and may
    // still report while they are taken down.
    Script script;
    Driver driver;
    SceneManager& scenes = driver.engine().scenes;
    const Vec2 panel{100, 100};
};

TEST_F(SceneManagerTest, ScenesAreBuiltOnceAndShownAgainUntilTheyAreRemoved) {
    scenes.gotoScene("b", 7);
    EXPECT_THAT(script.events, ElementsAre("b create", "a will hide", "a did hide", "b will show"));
    EXPECT_EQ(events().back(), "b did show");
    EXPECT_EQ(script.lastShow.paramsAs<int>(), 7);
    EXPECT_THAT(driver.pixel(panel), looksLike(blue));

    scenes.gotoScene("a");
    EXPECT_THAT(events(), ElementsAre("b will hide", "b did hide", "a will show", "a did show"));
    EXPECT_THAT(driver.pixel(panel), looksLike(red));
    // Going to the scene that is already showing hides and shows it again, but does not build it
    // anew.
    scenes.gotoScene("a");
    EXPECT_THAT(events(), ElementsAre("a will hide", "a did hide", "a will show", "a did show"));

    scenes.removeHidden();
    scenes.loadScene("b");
    // loadScene() builds b without showing it, so a stays on the screen.
    EXPECT_THAT(events(), ElementsAre("b destroy", "b create"));
    EXPECT_THAT(driver.pixel(panel), looksLike(red));
}

TEST_F(SceneManagerTest, AHiddenSceneRestsItsPicturesAndHasThemBackBeforeItShows) {
    const auto file = driver.makePicture("dot.png", Bitmap({20, 20}, Pixel::of(green)));
    scenes.currentScene()->add<Image>(file).moveTo({300, 300});
    const auto picture = driver.stage().pictures().get(file);

    scenes.gotoScene("b");
    EXPECT_TRUE(picture->isResting());
    // The picture must be back by "will show", before the scene can be drawn.
    script.plans["a will show"] = [&] { EXPECT_FALSE(picture->isResting()); };
    scenes.gotoScene("a");
    events();
    EXPECT_THAT(driver.pixel({300, 300}), looksLike(green));
}

TEST_F(SceneManagerTest, ASceneLeftDuringItsOwnShowGetsNoDid) {
    // The inner change runs to its own "will show" inside b's, and b, no longer current, never
    // gets its "did show".
    script.plans["b will show"] = [&] { scenes.gotoScene("a"); };
    scenes.gotoScene("b");
    EXPECT_THAT(events(), ElementsAre("b create", "a will hide", "a did hide", "b will show", "b will hide",
                                      "b did hide", "a will show", "a did show"));
}

TEST_F(SceneManagerTest, AnOverlayFadesInAndOutAndIsBuiltForEveryShow) {
    scenes.loadScene("pop");
    scenes.showOverlay("pop", {.effect = Effect::fade, .time = 200ms});
    driver.advance(100ms);
    EXPECT_THAT(driver.pixel(panel), looksLike({0.5, 0, 0.5}));
    // One "pop create" in all: the first show uses the overlay that loadScene() built. Halfway
    // through the fade, red and blue are mixed evenly.
    EXPECT_THAT(events(), ElementsAre("pop create", "pop will show"));
    driver.advance(100ms);
    EXPECT_THAT(events(), ElementsAre("pop did show"));
    EXPECT_EQ(script.lastShow.parent->name, "a");

    scenes.hideOverlay({.effect = Effect::fade, .time = 200ms});
    driver.advance(150ms);
    // After 150 of 200 ms a quarter of the overlay is left. Showing it again now ends the fade at
    // once, with "did hide" and "destroy", before a new one is built.
    EXPECT_THAT(driver.pixel(panel), looksLike({0.75, 0, 0.25}));
    scenes.showOverlay("pop");
    EXPECT_THAT(events(), ElementsAre("pop will hide", "pop did hide", "pop destroy", "pop create",
                                      "pop will show", "pop did show"));
    // Long enough for the abandoned fade to have run out, which must not take down the new
    // overlay.
    driver.advance(1s);
    EXPECT_EQ(scenes.overlayName(), "pop");
}

TEST_F(SceneManagerTest, AModalOverlayLetsNothingThrough) {
    driver.scope().on(driver.stage().touches().unclaimed, [&](const Touch&) { script.happen("global"); });
    for (const bool isModal : {true, false}) {
        scenes.showOverlay("pop", {.isModal = isModal});
        events();
        driver.press(panel);
        // Without modality the press is heard by the overlay, by scene a beneath it and by the
        // listener for unclaimed touches; with it, by one alone.
        EXPECT_EQ(events().size(), isModal ? 1U : 3U);
        driver.lift();
    }
}

TEST_F(SceneManagerTest, AFingerThatWasDownBeforeAModalOverlayIsCancelled) {
    driver.press(panel);
    events();
    scenes.showOverlay("pop");
    driver.lift();
    // The "a touched" here is the cancellation, heard before the overlay is built. The lift that
    // follows reaches nobody.
    EXPECT_THAT(events(), ElementsAre("a touched", "pop create", "pop will show", "pop did show"));
}

TEST_F(SceneManagerTest, ASceneChangeTakesTheOverlayDownWhateverThatSetsOff) {
    scenes.showOverlay("pop");
    script.plans["pop did hide"] = [&] { scenes.showOverlay("pop2"); };
    scenes.gotoScene("b");
    EXPECT_EQ(scenes.overlay(), nullptr);
    events();
    driver.press(panel);
    EXPECT_THAT(events(), ElementsAre("b touched"));

    scenes.showOverlay("pop");
    // The inner change is the later request, so a is current although the outer call asked for b.
    script.plans["pop did hide"] = [&] { scenes.gotoScene("a"); };
    scenes.gotoScene("b");
    EXPECT_EQ(scenes.currentName(), "a");
    EXPECT_THAT(driver.pixel(panel), looksLike(red));
}

TEST_F(SceneManagerTest, RemovingHiddenScenesInTheMiddleOfAChangeNeverLeavesTheScreenEmpty) {
    // At this moment a is hidden and b is not shown yet, so b must not be taken for a hidden
    // scene.
    script.plans["a did hide"] = [&] { scenes.removeHidden(); };
    scenes.gotoScene("b");
    EXPECT_THAT(driver.pixel(panel), looksLike(blue));

    scenes.loadScene("a");
    // The scene is asked for while it is being destroyed and must still end up on the screen.
    script.plans["a destroy"] = [&] { scenes.gotoScene("a"); };
    scenes.removeHidden();
    EXPECT_THAT(driver.pixel(panel), looksLike(red));
}

TEST_F(SceneManagerTest, AnUnknownOrFailingSceneLeavesTheCurrentOneShowing) {
    EXPECT_FALSE(scenes.gotoScene("nowhere"));
    EXPECT_THAT(driver.takeProblems(), ElementsAre(HasSubstr("nowhere")));
    EXPECT_THAT(events(), IsEmpty());

    script.plans["b create"] = [] { throw std::runtime_error("broken"); };
    EXPECT_THROW(scenes.gotoScene("b"), std::runtime_error);
    EXPECT_THAT(driver.pixel(panel), looksLike(red));
    scenes.gotoScene("b");
    // The failed attempt noted "b create" before it threw. The second builds b again, so the
    // half-built scene was not kept, and the plan is used up, so this time it succeeds.
    EXPECT_THAT(events(), testing::Contains("b create").Times(2));
}

} // namespace
} // namespace engine
