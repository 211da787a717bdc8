/*
 * Checks the helpers for JSON tables: renaming keys, combining, filtering, searching and turning
 * values into text. A last test measures whether copyScrambled favours any order.
 */
#include "lib/utils/table_util.hpp"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

namespace quillo::tableUtil {
namespace {

using namespace testing;
using nlohmann::json;

TEST(TableUtil, RenamesKeysAtEveryDepthAndLeavesValues) {
    const json snake = R"([{"newly_created": "as_is", "kids": [{"birth_year": 2020}, []], "kid": {}}])"_json;
    json value = snake;
    EXPECT_EQ(camelizeKeys(value),
              R"([{"newlyCreated": "as_is", "kids": [{"birthYear": 2020}, []], "kid": {}}])"_json);
    EXPECT_EQ(underscoreKeys(value), snake);
}

TEST(TableUtil, CombinesAndSelectsOneLevelDeep) {
    const json table = R"({"a": 1, "b": {"x": 1}})"_json;
    // The second table wins key by key, and its b replaces the first one's whole instead of
    // merging with it.
    EXPECT_EQ(unionOf(table, R"({"b": {"y": 2}})"_json), R"({"a": 1, "b": {"y": 2}})"_json);
    EXPECT_EQ(unionOf(table, nullptr), table);
    EXPECT_EQ(unionOf(nullptr, table), table);
    EXPECT_EQ(filter(table, {"a", "missing"}), R"({"a": 1})"_json);
    EXPECT_TRUE(find(table, 1));
    // find looks at values, and "a" is only a key.
    EXPECT_FALSE(find(table, "a"));
    EXPECT_EQ(stringify({{"whole", 3.0}, {"third", 1.0 / 3}, {"flag", true}, {"text", "a"}}),
              R"({"whole": "3", "third": "0.33333333333333", "flag": "true", "text": "a"})"_json);
}

TEST(TableUtil, ScramblesEvenly) {
    engine::Random random(3);
    std::map<std::vector<int>, int> counts;
    for (int i = 0; i < 60000; ++i)
        ++counts[copyScrambled(std::array{1, 2, 3}, random)];
    // Six orders share 60,000 draws, so 10,000 each are expected. Swapping each place with a
    // random one of all three would give about 8,900 or 11,100 and fail.
    EXPECT_THAT(counts,
                AllOf(SizeIs(6), Each(Pair(UnorderedElementsAre(1, 2, 3), AllOf(Gt(9500), Lt(10500))))));
}

} // namespace
} // namespace quillo::tableUtil
