/*
 * Loads emitters from JSON written on the spot, advances the driver's clock and compares particle
 * counts, pixels and log lines with values worked out by hand. A test goes through add, which
 * supplies the image and centres the emitter, or through load when the file is meant to be
 * refused. The emitters land in the group sea.
 */
#include "../stage_fixture.hpp"
#include "lib/utils/particle_designer.hpp"

namespace quillo {
namespace {

using namespace engine;
using support::looksLike;

struct ParticleTest : support::StageFixture {
    // The picture is twice as wide as high, so a particle of size 40 is 20 across.
    ParticleTest() { writePicture("particleFX/dot.png", Bitmap({16, 8}, Pixel::of(colors::white))); }

    Handle<Emitter> load(const std::string& json) {
        assets.write("particleFX/sea/foam.json", json);
        return newEmitter(sea, logger, "sea/foam.json");
    }

    Emitter& add(const std::string& keys) {
        // The image path is relative to the JSON file in sea, hence the step up. The handle is
        // dereferenced unchecked, so keys must make a valid file.
        Emitter& emitter = *load(R"({"image": "../dot.png", )" + keys + "}");
        emitter.moveTo(Screen::centre);
        return emitter;
    }

    Group& sea = driver.root().add<Group>();
};

TEST_F(ParticleTest, WaitsToBeStartedFreezesWhenPausedAndDrainsWhenStopped) {
    Emitter& emitter = add(R"("rate": 10, "lifetime": 1, "size": 40)");
    const auto countAfter = [&](Duration time) {
        driver.advance(time);
        return emitter.particleCount();
    };
    EXPECT_EQ(countAfter(1s), 0);
    emitter.start();
    // At 10 per second one is born each 100 ms, the first at the start: 0, 100, 200, 300 and 400
    // ms make 5.
    EXPECT_EQ(countAfter(450ms), 5);
    emitter.pause();
    EXPECT_EQ(countAfter(5s), 5);
    emitter.start();
    // Births and deaths balance at rate times lifetime, 10 * 1 = 10.
    EXPECT_EQ(countAfter(2s), 10);
    EXPECT_THAT(countFrame(), testing::FieldsAre(1, 20, 0));
    emitter.stop();
    EXPECT_EQ(countAfter(500ms), 5);
    EXPECT_EQ(countAfter(500ms), 0);
}

TEST_F(ParticleTest, ABurstIsWholeEvenWithinOneFrameAndCanBeRepeated) {
    // 5000 * 0.01 = 50 particles, due in less time than a frame is likely to take. The second
    // burst joins the first, which lives for a second, and makes 100.
    Emitter& emitter = add(R"("rate": 5000, "duration": 0.01, "lifetime": 1, "size": 40)");
    for (const std::size_t count : {50, 100}) {
        emitter.start();
        driver.advance(100ms);
        EXPECT_EQ(emitter.particleCount(), count);
        EXPECT_FALSE(emitter.isEmitting());
    }
}

TEST_F(ParticleTest, AParticleFliesGrowsTurnsAndFadesInItsEmittersCoordinates) {
    // Places after one second. Without drag they are 300 * 1 and 200 / 2. With drag 1 they are 300
    // * (1 - 1/e) = 189.6 and 200 / e = 73.6.
    const std::pair<std::string, Vec2> flights[] = {{"0", {300, 100}}, {"1", {189.6, 73.6}}};
    for (const auto& [drag, place] : flights) {
        Emitter& emitter =
            add(R"("rate": 0.1, "lifetime": 2, "direction": 0, "speed": 300, "gravity": [0, 200],
            "size": 20, "growth": 3, "rotation": 30, "spin": 60, "color": "#00ff00", "fadeOut": 2, "drag": )" +
                drag);
        // The flip and stretch would spoil the places if particles did not move in the emitter's
        // own coordinates.
        emitter.yScale = -2;
        emitter.start();
        driver.advance(1s);

        // By now it is 40 long and 20 across, and stands upright.
        const auto colorAt = [&, place = place](Vec2 offset) {
            return driver.pixel(emitter.localToContent(place + offset));
        };
        // Half way through its life the size is 20 * 2 = 40 and the angle 30 + 60 = 90. The fade
        // lasts the whole life, so half the green is left over black.
        for (const Vec2 inside : {Vec2{6, 16}, {-6, -16}})
            EXPECT_THAT(colorAt(inside), looksLike(Color{0, 0.5, 0})) << drag;
        for (const Vec2 outside : {Vec2{14, 0}, {0, 24}})
            EXPECT_THAT(colorAt(outside), looksLike(colors::black)) << drag;
        emitter.remove();
    }
}

TEST_F(ParticleTest, ParticlesFillTheirFanAndFollowTheSeed) {
    const auto spray = [this](std::uint64_t seed) {
        // The previous emitter has to go, or its particles would show in the new capture.
        sea.clear();
        driver.engine().random.seed(seed);
        add(R"("rate": 1000, "lifetime": 1, "spread": 90, "speed": [300, 600], "size": 80)").start();
        driver.advance(1s);
        return driver.stage().capture().pixels;
    };
    const auto first = spray(1);
    EXPECT_FALSE(spray(2) == first);
    EXPECT_TRUE(spray(1) == first);
    for (const double side : {-1, 1}) {
        // The fan opens 45 degrees to either side of straight up. The first point is about 37
        // degrees off and inside, the second about 59 and outside.
        EXPECT_THAT(driver.pixel(Screen::centre + Vec2{150 * side, -200}), looksLike(colors::white));
        EXPECT_THAT(driver.pixel(Screen::centre + Vec2{250 * side, -150}), looksLike(colors::black));
    }
}

TEST_F(ParticleTest, ABrokenFileIsLoggedByNameAndGivesNoEmitter) {
    // The object is left open, and each case adds its keys and the closing brace.
    const std::string start = R"({"image": "../dot.png", "size": 1, )";
    const std::pair<std::string, std::string> cases[] = {
        {"{", "parse error"},
        {start + R"("rate": 1})", R"("lifetime" is missing)"},
        {start + R"("rate": 0, "lifetime": 1})", "rate: expected a number from"},
        {start + R"("rate": 1, "lifetime": [2, 1]})", "lifetime[1]: expected a number from 2"},
        {start + R"("rate": 9000, "lifetime": 2})", "rate: more than 10000 particles"},
        {start + R"("rate": 1, "lifetime": 1, "color": []})", "color: expected at least 1"},
        {start + R"("rate": 1, "lifetime": 1, "colour": "#ffffff"})", "colour: unknown key"},
        {R"({"image": "lost.png", "size": 1, "rate": 1, "lifetime": 1})", "image: cannot load lost.png"},
    };
    for (const auto& [json, message] : cases) {
        EXPECT_FALSE(load(json));
        EXPECT_THAT(takeLog(),
                    testing::ElementsAre(testing::HasSubstr("particleFX/sea/foam.json: " + message)));
    }
    EXPECT_TRUE(sea.children().empty());
    driver.takeProblems();
}

} // namespace
} // namespace quillo
