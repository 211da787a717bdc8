/*
 * Checks how interactions are built from their records, and the two geometric rules they rely on:
 * how far a tap may stray and when a hotspot counts as framed. The cases sit on both sides of each
 * limit, so a change from inclusive to exclusive comparison fails here. Rigs have to be written
 * before the interaction that loads them is made.
 */
#include "interaction_fixture.hpp"
#include "metagame/interaction/hotspot_interaction.hpp"
#include "metagame/interaction/simple_spine_interaction.hpp"

namespace quillo::metagame {
namespace {

using namespace support;
using namespace testing;

using InteractionFactory = InteractionFixture;

TEST_F(InteractionFactory, ATapMayWanderUpAndDownButNoMoreThan85UnitsToTheSide) {
    struct Case {
        engine::Vec2 end;
        bool tap;
    };
    // Only the sideways distance from the start counts, and 85 itself is allowed: 1085 - 1000 = 85
    // passes, 86 fails. The last case ends 500 units lower and is still a tap.
    const Case cases[] = {{{1085, 500}, true},
                          {{1086, 500}, false},
                          {{915, 500}, true},
                          {{914, 500}, false},
                          {{1000, 1000}, true}};
    for (const auto& [end, tap] : cases) {
        const engine::Touch touch{.phase = engine::TouchPhase::ended, .position = end, .start = {1000, 500}};
        EXPECT_EQ(Interaction::isValidTouch(&touch), tap) << end.x << ", " << end.y;
    }
    EXPECT_FALSE(Interaction::isValidTouch(nullptr));
}

TEST_F(InteractionFactory, AHotspotIsFramedWhileItsOriginLiesAtLeastItsMarginInsideBothEdges) {
    writeRig("hotspotThought", {{"activate"}, {"deactivate"}});
    auto& hotspot = make<HotspotInteraction>("hotspot");
    EXPECT_EQ(hotspot.framedWidth, 200);
    // With a margin of 200 the origin may lie from 200 to 1848, both included, as the right edge
    // is at 1848 + 200 = 2048.
    const std::pair<double, bool> cases[] = {{200, true}, {1848, true}, {199, false}, {1849, false}};
    for (const auto& [x, framed] : cases) {
        hotspot.view->x = x;
        EXPECT_EQ(hotspot.isFramedOnScreen(), framed) << x;
    }
    // A width of 0 turns the test off, so even an origin far off screen counts as framed.
    hotspot.framedWidth = 0;
    hotspot.view->x = -5000;
    EXPECT_TRUE(hotspot.isFramedOnScreen());
}

TEST_F(InteractionFactory, BuildsEachKindFromItsRecordAndTellsOfIdsItDoesNotKnow) {
    writeRigOf("castle");
    writeRig("hotspotThought", {{"activate"}, {"deactivate"}});
    EXPECT_TRUE(make<SimpleSpineInteraction>("castle").view);
    EXPECT_TRUE(make<HotspotInteraction>("hotspot").view);
    EXPECT_THAT(world.children(), SizeIs(2));

    // An empty id yields null without a log line, while an unknown one yields null and is logged.
    // Neither leaves a view behind in the world, which the child count below confirms.
    EXPECT_FALSE(createInteraction(context, "", {}, world));
    EXPECT_THAT(logged("<interaction>"), IsEmpty());
    EXPECT_FALSE(createInteraction(context, "kraken", {}, world));
    EXPECT_THAT(logged("<interaction>"),
                ElementsAre("<interaction>: Could not find interaction settings for id kraken"));
    EXPECT_THAT(world.children(), SizeIs(2));
}

TEST_F(InteractionFactory, ALayoutsRegionsReplaceTheRecordsAndARegionWithoutASizeIsAHundredSquare) {
    writeRigOf("castle");
    bool opened = false;
    auto& castle =
        make<SimpleSpineInteraction>("castle", {1000, 800}, {.hitRegions = {{{.x = 300, .y = 0}}}});
    castle.onActivated = [&] { opened = true; };
    game.tap({1000, 800}); // Inside the record's region, which is no longer there.
    game.advance();
    EXPECT_FALSE(opened);
    // The region is centred on its point, so it spans 1250 to 1350 across and 750 to 850 down.
    // This tap at (1251, 849) lies one unit inside its lower left corner.
    game.tap({1000 + 300 - 49, 800 + 49});
    EXPECT_TRUE(opened);
    // The body's 200 square, and the region's 100 square 300 to the right.
    EXPECT_EQ(castle.view->contentBounds(), (engine::Bounds{900, 700, 1350, 900}));
}

} // namespace
} // namespace quillo::metagame
