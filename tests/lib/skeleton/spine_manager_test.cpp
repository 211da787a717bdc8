/*
 * Runs animated fish through the spine manager and checks what they draw, where they can be hit,
 * when they move and what is logged about broken files. The fixture writes a skeleton, an atlas
 * and a picture, and its helpers place a fish at the centre of the screen, with or without a
 * running animation. Tests then advance the clock and read pixels, bounds or the position of the
 * root bone. The numbers in the skeleton and the picture are chosen together, so changing one
 * shifts the expected values of many tests.
 */
#include "../stage_fixture.hpp"
#include "lib/skeleton/spine_manager.hpp"

namespace quillo {
namespace {

using namespace engine;
using support::looksLike;
using testing::ElementsAre;
using testing::HasSubstr;

// The body spans -100 to 100 across and -50 to 50 down. The outline polygon covers only part of
// its right half, which lets the hit test tell the two apart. Swimming moves the root 1000 units
// in one second, so the distance in units equals the time in milliseconds. Two events share the
// moment 0.5 to test what happens between them.
constexpr auto fishSkeleton = R"({
    "regions": {"body": [-100, -50, 200, 100], "eye_nocolor": [-80, -20, 40, 40]},
    "slots": ["body", "eye_nocolor", "outline"],
    "polygons": {"outline": [[0, -50], [100, 0], [0, 50]]},
    "animations": {
        "swim": {"bones": {"root": {"translate": [[1, 1000, 0, "linear"]]}},
                 "events": [[0.5, "a"], [0.5, "b"]]},
        "blush": {"slots": {"body": {"color": [[0, "#ff000080"]]}}}}})";

// The page is 64 wide with two colours side by side. The body is cut from x 8 to 24 in the left
// half and the eye from 40 to 56 in the right half, so each part has one plain colour.
constexpr auto fishAtlas = "\nskeleton.png\nsize: 64,32\n"
                           "body\n  xy: 8, 8\n  size: 16, 16\n"
                           "eye_nocolor\n  xy: 40, 8\n  size: 16, 16\n";

constexpr Color blue{0, 0, 1};
constexpr Color green{0, 1, 0};
constexpr Vec2 onBody{50, 0};
// The eye spans -80 to -40, so this point lies on it while onBody lies clear of it.
constexpr Vec2 onEye{-60, 0};

Bitmap twoHalves(PixelSize size, Color left, Color right) {
    Bitmap bitmap(size);
    for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < size.width; ++x)
            bitmap.at(x, y) = Pixel::of(x < size.width / 2 ? left : right);
    return bitmap;
}

double distanceSwum(const SpineView& view) {
    return std::round(view.skeleton.bonePosition(0).x);
}

struct SpineManagerTest : support::StageFixture {
    SpineManagerTest() {
        assets.write("spines/fish/skeleton.json", fishSkeleton);
        assets.write("spines/fish/skeleton.atlas", fishAtlas);
        writePicture("spines/fish/skeleton.png", twoHalves({64, 32}, colors::white, blue));
        spines.startup();
    }

    SpineView& addFish(double scale = 1) {
        // Dereferences the result unchecked, so tests that expect no view call createSpineView
        // themselves.
        SpineView& fish = *spines.createSpineView(pond, "fish", scale);
        fish.moveTo(Screen::centre);
        return fish;
    }

    SpineView& addSwimmer() {
        SpineView& fish = addFish();
        fish.animationState.setAnimationByName(1, "swim");
        return fish;
    }

    Color colorOf(const SpineView& view, Vec2 point) { return driver.pixel(view.localToContent(point)); }

    Group& pond = driver.root().add<Group>();
    SpineManager spines{driver.stage(), logger};
};

TEST_F(SpineManagerTest, DrawsThePoseAsOneBatchAndIsHitWhereItShows) {
    SpineView& fish = addSwimmer();
    fish.xScale = -2;
    driver.advance(250ms);

    // After 250 ms the root is at 250, which the scale of -2 turns into -500, so the fish stands
    // at x = 524. The mirrored eye, at -60 in the skeleton, appears at +120.
    EXPECT_THAT(driver.pixel({1024 - 500 - 100, 768}), looksLike(colors::white));
    EXPECT_THAT(driver.pixel({1024 - 500 + 120, 768}), looksLike(blue));
    EXPECT_NEAR(fish.contentBounds().xMin, 1024 - 500 - 200, 0.01);
    EXPECT_EQ(fish.contentBounds().yMax, 768 + 50);
    EXPECT_TRUE(fish.containsPoint({1024 - 500 - 100, 768}));
    // This point is local x = -50, where the body is drawn but the outline does not reach. Hits
    // follow the outline, not the picture.
    EXPECT_FALSE(fish.containsPoint({1024 - 500 + 100, 768}));
    // One batch holds four triangles, two for each picture; the outline itself draws nothing.
    EXPECT_THAT(countFrame(), testing::FieldsAre(1, 4, 0));

    fish.setScale(0.1);
    countFrame(); // Makes the reduced copies of the page.
    EXPECT_THAT(countFrame(), testing::FieldsAre(1, 4, 0));
}

TEST_F(SpineManagerTest, CutsPartsFromEveryPageAndPrefersTheirHalfSizeVariant) {
    // Both pages have a body and the later one wins. Its x = 400 on a page 640 wide falls at 400 /
    // 640 * 32 = 20 in the smaller variant, which is the green half. The first page has no such
    // variant, so the eye comes from the plain picture.
    const std::string secondPage = "\nmore.png\nsize: 640,320\nbody\n  xy: 400, 80\n  size: 160, 160\n";
    assets.write("spines/fish/skeleton.atlas", fishAtlas + secondPage);
    writePicture("spines/fish/more.png", twoHalves({64, 32}, blue, blue));
    writePicture("spines/fish/more@2.png", twoHalves({32, 16}, blue, green));
    driver.stage().pictures().setVariant("@2");
    const SpineView& fish = addFish();
    EXPECT_THAT(colorOf(fish, onBody), looksLike(green));
    EXPECT_THAT(colorOf(fish, onEye), looksLike(blue));
}

TEST_F(SpineManagerTest, TheFillColourReplacesSlotColoursButNotTheirAlphaAndSparesNocolorParts) {
    SpineView& fish = addFish();
    fish.animationState.setAnimationByName(1, "blush");
    driver.advance();
    // The slot colour has alpha 0x80, about one half, so red over the black background shows as
    // 0.5. The fill colour below replaces the red but keeps that half.
    EXPECT_THAT(colorOf(fish, onBody), looksLike(Color{0.5, 0, 0}));

    fish.setFillColor(0, 1, 0);
    driver.advance();
    EXPECT_THAT(colorOf(fish, onBody), looksLike(Color{0, 0.5, 0}));
    EXPECT_THAT(colorOf(fish, onEye), looksLike(blue));
}

TEST_F(SpineManagerTest, ASkeletonKeepsTheScaleOfItsFirstView) {
    EXPECT_EQ(addFish(0.5).localBounds().width(), 100);
    // The body would be 400 wide at scale 2. It stays at 200 * 0.5 = 100 because the second view
    // shares the skeleton that the first one loaded.
    EXPECT_EQ(addFish(2).localBounds().width(), 100);
}

TEST_F(SpineManagerTest, PosesOnlyWhatMayBeSeenButLetsEveryAnimationRunOn) {
    struct Case {
        const char* what;
        std::function<void(SpineView&)> arrange;
        bool posed;
    };
    // The screen is 2048 by 1536. A fish moved by a full width or height counts as out of sight,
    // and one unit less still counts as visible.
    const Case cases[] = {
        {"disabled", [](SpineView& fish) { fish.enableAnimation(false); }, false},
        {"hidden", [](SpineView& fish) { fish.isVisible = false; }, false},
        {"a width away", [](SpineView& fish) { fish.x += 2048; }, false},
        {"a height away", [](SpineView& fish) { fish.y -= 1536; }, false},
        {"a unit closer", [](SpineView& fish) { fish.x += 2047; }, true},
        {"in a hidden group", [](SpineView& fish) { fish.parent()->isVisible = false; }, false},
        {"in a distant group", [](SpineView& fish) { fish.parent()->x = -2048; }, false},
    };
    spines.startup(); // Must not double the speed.
    for (const auto& [what, arrange, posed] : cases) {
        SpineView& fish = addSwimmer();
        arrange(fish);
        driver.advance(400ms);
        // A view that is not posed keeps its bones at 0 while the time of its track runs on. After
        // 400 + 700 ms the one-second animation has therefore finished in every case.
        EXPECT_EQ(distanceSwum(fish), posed ? 400 : 0) << what;
        EXPECT_TRUE(fish.isPlaying(1, "swim")) << what;
        driver.advance(700ms);
        EXPECT_TRUE(fish.animationState.current(1)->finished()) << what;
        EXPECT_TRUE(fish.isPlaying(1, "swim")) << what << ": still the track's animation once it has ended";
        EXPECT_FALSE(fish.isPlaying(1, "blush")) << what;
        EXPECT_FALSE(fish.isPlaying(0, "swim")) << what;
    }
}

TEST_F(SpineManagerTest, AnUnregisteredViewStandsStill) {
    SpineView& first = addSwimmer();
    SpineView& second = addSwimmer();
    spines.unregisterSpineView(first);
    driver.advance(100ms);
    spines.unregisterAllSpineViews();
    spines.registerSpineView(first);
    // The second registration must have no effect: first then swims 300 units in 300 ms, not 600.
    // second moved only during the first 100 ms.
    spines.registerSpineView(first);
    driver.advance(300ms);
    EXPECT_EQ(distanceSwum(first), 300);
    EXPECT_EQ(distanceSwum(second), 100);
}

TEST_F(SpineManagerTest, ACallbackMayDestroyAndMakeViewsOrThrow) {
    std::vector<std::string> heard;
    // Handles, not references, because the callbacks destroy some of these views and the test asks
    // afterwards whether they still exist.
    std::vector<Handle<SpineView>> fish;
    for (const std::string name : {"0", "1", "2", "3"}) {
        fish.emplace_back(addSwimmer());
        driver.scope().on(fish.back()->animationState.onEvent,
                          [&, name](int, const std::string& event) { heard.push_back(name + event); });
    }
    driver.scope().on(fish[0]->animationState.onEvent, [&](int, const std::string&) {
        fish[0]->destroy();
        fish[1]->destroy();
        // Growing the vector may move its elements, so the callbacks look up a fish by index each
        // time.
        fish.emplace_back(addSwimmer());
    });
    driver.scope().on(fish[2]->animationState.onEvent,
                      [](int, const std::string&) { throw std::runtime_error("oops"); });

    driver.engine().advance(600ms);
    // One step of 600 ms passes both events. Fish 0 is destroyed after "0a" and takes fish 1 with
    // it, so neither is heard again. The exception costs fish 2 its "2b" but does not stop fish 3.
    // The fish made during the step has not moved yet.
    EXPECT_THAT(heard, ElementsAre("0a", "2a", "3a", "3b"));
    EXPECT_THAT(driver.takeCrashes(), ElementsAre(HasSubstr("oops")));
    EXPECT_FALSE(fish[0]);
    EXPECT_EQ(distanceSwum(*fish[3]), 600);
    EXPECT_EQ(distanceSwum(*fish[4]), 0);
}

TEST_F(SpineManagerTest, BrokenFilesAreLoggedByNameAndGiveNoView) {
    // In the third case the region ends at 60 + 5 = 65, one past the page width of 64; in the
    // fourth it has no size at all.
    const std::array<std::string, 3> cases[] = {
        {"skeleton.json", R"({"slots": ["fin"]})", R"(fish/skeleton.json: slots[0]: unknown part "fin")"},
        {"skeleton.atlas", "", "fish/skeleton.atlas: has no page"},
        {"skeleton.atlas", "\nskeleton.png\nbody\n  xy: 60, 0\n  size: 5, 5",
         "body has no place on its page"},
        {"skeleton.atlas", "\nskeleton.png\nbody\n  xy: 0, 0", "body has no place on its page"},
        {"skeleton.atlas", "\nlost.png", "cannot load assets/spines/fish/lost.png"},
    };
    for (const auto& [file, content, message] : cases) {
        // Restores the skeleton that the first case broke. The atlas needs no such step, as each
        // later case replaces it.
        assets.write("spines/fish/skeleton.json", fishSkeleton);
        assets.write("spines/fish/" + file, content);
        EXPECT_FALSE(spines.createSpineView(pond, "fish"));
        EXPECT_THAT(takeLog(), ElementsAre(HasSubstr(message)));
    }
    EXPECT_FALSE(spines.createSpineView(pond, "whale"));
    EXPECT_THAT(takeLog(), ElementsAre("<error>: assets/spines/whale/skeleton.json: cannot be read"));
    // A failed creation must not leave a half-made child in the group.
    EXPECT_TRUE(pond.children().empty());
    driver.takeProblems();
}

TEST_F(SpineManagerTest, APartWithoutARegionOrAnUnknownMixIsLoggedAndTheRestWorks) {
    assets.write("spines/fish/skeleton.atlas", "\nskeleton.png\nbody\n  xy: 8, 8\n  size: 16, 16");
    SpineView& fish = *spines.createSpineView(pond, "fish", 1, {{"swim", "fly", 1s}, {"blush", "swim", 1s}});
    fish.moveTo(Screen::centre);
    EXPECT_THAT(colorOf(fish, onEye), looksLike(colors::white));

    fish.animationState.setAnimationByName(1, "blush");
    fish.animationState.setAnimationByName(1, "swim");
    driver.advance(500ms);
    // Halfway through the one-second mix from blush, swim counts for half: 500 * 0.5 = 250. The
    // mix that names the unknown fly is logged and does not disturb this one.
    EXPECT_EQ(distanceSwum(fish), 250);
    EXPECT_THAT(takeLog(),
                ElementsAre("<spine>: Error creating image: eye_nocolor", HasSubstr("from swim to fly")));
}

TEST_F(SpineManagerTest, ReportsThePosedViewsOnceASecondWhenAsked) {
    SpineManager reporting(driver.stage(), logger);
    reporting.startup(true);
    reporting.createSpineView(pond, "fish")->isVisible = false;
    reporting.createSpineView(pond, "fish");
    driver.advance(1500ms);
    const std::string heading = "<spineManager>: active spines:";
    const std::string entry = "<spineManager>:   1. assets/spines/fish/skeleton.json";
    // The hidden fish is left out, so only one entry is listed. Two reports within 1.5 seconds
    // mean that the first does not wait a full second.
    EXPECT_THAT(takeLog(), ElementsAre(heading, entry, heading, entry));
}

} // namespace
} // namespace quillo
