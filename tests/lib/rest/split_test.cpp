/*
 * Checks the cache of splits and the draw of an option from one. Records come first from a shipped
 * default file and later from the service, and each fetch is merged into what the device already
 * holds. A draw is kept across fetches, and every choice from a named, weighted split is reported
 * through a callback that the fixture turns into lines of text.
 */
#include "lib/rest/split.hpp"
#include "lib/utils/logger.hpp"
#include "support/driver.hpp"
#include "support/fake_service.hpp"

#include <gmock/gmock.h>

namespace {

using namespace quillo;
using namespace testing;
using nlohmann::json;

class SplitTest : public Test {
protected:
    SplitTest() {
        restua.defaultSite = service.url();
        // Supplies the records until a fetch succeeds, as splits.json does not exist when a test
        // begins.
        folder.write("default.json", R"([{"name": "shipped", "weights": {"a": 1}}])");
    }

    Split makeSplit() {
        return {restua,
                {folder / "splits.json", folder / "default.json"},
                "quillo",
                driver.engine().random,
                logger,
                [this](const std::string& name, const std::string& selection, const std::string& type) {
                    reports.push_back(name + " " + selection + " " + type);
                }};
    }

    void fetch(Split& split) {
        split.init();
        driver.awaitReplies();
    }

    support::FakeService service;
    support::Driver driver;
    Logger logger{driver.system()};
    Restua restua{driver.engine().ports.http, driver.engine().scheduler, logger};
    support::TempFolder folder;
    std::vector<std::string> reports;
};

TEST_F(SplitTest, ADrawSurvivesEveryFetchAndASplitTheServiceDropped) {
    Split split = makeSplit();
    EXPECT_THAT(split.allCached(), ElementsAre(Key("shipped")));

    // The entry without a name and the bare 5 are dropped. The "chosen" value in the reply is
    // ignored, since only a draw on this device counts.
    service.answer(200, R"([{"name": "colour", "weights": {"red": 1, "blue": 1}},
                           {"name": "shipped", "weights": {"a": 1}, "chosen": "server's"}, {"weights": {"x": 1}}, 5])");
    fetch(split);
    EXPECT_EQ(service.requests().at(0).target, "/splits.json?app=quillo");
    EXPECT_THAT(split.allCached(), ElementsAre(Key("colour"), Key("shipped")));
    EXPECT_EQ(split.findByName("shipped").chosen, std::nullopt) << "the device drew nothing yet";

    const auto drawn = split.choose(split.findByName("colour"));
    ASSERT_TRUE(drawn);
    EXPECT_THAT(reports, ElementsAre("colour " + *drawn + " random"));

    // The reply no longer mentions colour, yet its record and draw remain, and choosing again is
    // reported as "chosen" instead of "random".
    service.answer(200, R"([{"name": "other", "weights": {"a": 1}}])");
    fetch(split);
    EXPECT_EQ(split.findByName("colour").chosen, drawn);
    EXPECT_EQ(split.choose(split.findByName("colour")), drawn);
    EXPECT_EQ(reports.back(), "colour " + *drawn + " chosen");

    // A winner outranks the earlier draw, even though "green" has no weight in this split.
    service.answer(200, R"([{"name": "colour", "weights": {"red": 1, "blue": 1}, "winner": "green"}])");
    fetch(split);
    EXPECT_EQ(split.choose(split.findByName("colour")), "green");
    EXPECT_EQ(reports.back(), "colour green winner");

    service.answer(500, "");
    fetch(split);
    EXPECT_THAT(split.allCached(), SizeIs(3));
}

TEST_F(SplitTest, EachOptionComesByItsShareOfTheWeight) {
    Split split = makeSplit();
    EXPECT_EQ(split.choose({.name = "none"}), std::nullopt);
    // With a total weight of zero the last option is taken.
    EXPECT_EQ(split.choose({.name = "zeros", .weights = {{"a", 0}, {"b", 0}}}), "b");

    // The expected share is 3 / (1 + 3) = 0.75. Over 1000 draws the standard deviation is about
    // 0.014, so a tolerance of 0.05 seldom fails by chance.
    const SplitRecord odds{.name = "odds", .weights = {{"one", 1}, {"three", 3}}};
    int threes = 0;
    constexpr int draws = 1000;
    for (int i = 0; i < draws; ++i)
        threes += split.choose(odds) == "three";
    EXPECT_NEAR(threes / static_cast<double>(draws), 0.75, 0.05);
    EXPECT_EQ(split.findByName("odds").name, "") << "a split the cache does not hold is not added";
}

} // namespace
