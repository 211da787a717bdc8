/*
 * Checks that ObjectPool lends by key, gives nothing once a key has run out, and takes back only
 * what is on loan.
 */
#include "../device_fixture.hpp"
#include "lib/utils/object_pool.hpp"

namespace quillo {
namespace {

using ObjectPoolTest = support::DeviceFixture;

TEST_F(ObjectPoolTest, LendsEachObjectOnceInTheOrderTheyCameFree) {
    ObjectPool<int> pool(logger);
    pool.add(1, "crab");
    pool.add(2, "crab");
    pool.add(3, "gull");
    EXPECT_FALSE(pool.reserve("shark"));
    EXPECT_EQ(pool.reserve("crab"), 1);
    EXPECT_EQ(pool.reserve("crab"), 2);
    EXPECT_FALSE(pool.reserve("crab"));

    EXPECT_FALSE(pool.free(3));
    EXPECT_TRUE(pool.free(2));
    EXPECT_FALSE(pool.free(2));
    EXPECT_TRUE(pool.free(1));
    // 2 was freed before 1, so it goes out first.
    EXPECT_EQ(pool.reserve("crab"), 2);
}

} // namespace
} // namespace quillo
