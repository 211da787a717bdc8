/*
 * Checks the save file that keeps the family, the password and the progress of each kid slot. Most
 * tests change the data through its methods and then either load it again or compare the stored
 * json, so the exact spelling of the keys is part of what is tested. Others write a file first, to
 * see how odd values and old key names are read. The password cipher is also tested on its own.
 */
#include "lib/storage/app_save_data.hpp"
#include "lib/storage/cryptor.hpp"
#include "storage_fixture.hpp"

#include <numeric>

namespace quillo {
namespace {

using namespace testing;

const Kid ada{"11", "Ada", Gender::female, 2020, 3};
const Kid bo{"12", "Bo", Gender::male, 2021, 12};

class AppSaveDataTest : public support::StorageFixture {
protected:
    AppSaveDataTest() { data.load(); }

    // Replaces the file behind the object's back, so it must be loaded again before the content
    // counts.
    void loadFrom(std::string_view content) {
        documents.write(fileName, content);
        data.load();
    }
    void upgrade() { data.checkUpgrade("2.2.0", "hub", {"castle", "hub", "fishy"}); }

    AppSaveData data{logger, generator, documents.path(), "1a2b3c4d5e"};
};

TEST_F(AppSaveDataTest, FamilySurvivesARestart) {
    EXPECT_EQ(data.getParent(), Parent{});
    data.setKid(ada, 3);
    data.setParent({"5", "Sam", "sam@example.org", "secret", std::vector{ada, bo}});
    EXPECT_EQ(writeCount(), 2);
    // What this record leaves out is kept, as the id, e-mail and kids show, but the empty name is
    // stored. The missing password reads back as the text "nil".
    data.setParent({.name = ""});

    data.load();
    EXPECT_EQ(data.getParent(), (Parent{"5", "", "sam@example.org", "nil"}));
    EXPECT_THAT(data.getKids(), ElementsAre(ada, bo));

    // Emptying slot 1 removes its keys and does not move Bo up from slot 2, which is why selecting
    // slot 2 gives a session key that ends in his id, 12.
    data.setKid(std::nullopt, 1);
    data.setSelectedKidIndex(2);
    EXPECT_THAT(data.getKids(), ElementsAre(bo));
    EXPECT_FALSE(stored().contains("KID_NICKNAME1"));
    EXPECT_THAT(data.getSessionKey(), EndsWith("_12"));
}

TEST_F(AppSaveDataTest, AnyPasswordComesBackAndNoneIsLogged) {
    std::string everyByte(256, '\0');
    std::iota(everyByte.begin(), everyByte.end(), '\0');
    // Covers an empty password, multi-byte text, every byte value including zero, and plain digits
    // that must stay text.
    for (const std::string& password : std::vector<std::string>{"", "pässwört あ", everyByte, "0000000"}) {
        data.setParent({.password = password});
        data.load();
        EXPECT_EQ(data.getParent().password, password);
    }
    EXPECT_THAT(logger.getDeviceConsole(), Not(HasSubstr(stored().at("PARENT_CRYPTOR").get<std::string>())));
}

// Passwords already on players' disks depend on these.
TEST(Cryptor, ShiftFollowsFromTheKeyAndNeverChanges) {
    // The first key shifts each byte by 0x2d and wraps at 256: 0x01 becomes 0x2e, and 0xff becomes
    // 0x12c, of which 0x2c remains.
    EXPECT_EQ(cryptor::encrypt("\x01\xff", "1a2b3c4d5e"), "\x2e\x2c");
    EXPECT_EQ(cryptor::encrypt("\x01\xff", "9z0y7x1w3v"), "\x56\x54");

    engine::Random random;
    EXPECT_THAT(cryptor::generateKey(random), MatchesRegex("([0-9][a-z]){5}"));
}

TEST_F(AppSaveDataTest, ProgressFollowsTheSelectedSlot) {
    data.setCurrentActivityLevel("castle", 7);
    data.incrementActivityStartCount("castle");
    data.incrementActivityStartCount("castle");
    data.setHasPlayedActivity("castle", true);

    data.setSelectedKidIndex(2);
    EXPECT_EQ(data.getCurrentActivityLevel("castle"), 1);
    EXPECT_FALSE(data.getActivityStartCount("castle"));
    EXPECT_FALSE(data.getHasPlayedActivity("castle"));
    // Clearing a slot stores level 1 for the activity instead of removing the key, and slot 1
    // keeps its progress. The slot number stands before the activity name in two kinds of key and
    // after it in the third.
    data.deleteLocalKidSaveData(2, {"castle"});
    EXPECT_EQ(stored(), R"({"CURRENT_ACTIVITY_LEVEL1castle": 7, "CURRENT_ACTIVITY_LEVEL2castle": 1,
        "ACTIVITY_START_COUNT1_castle": 2, "hasPlayedcastle1": 1, "SELECTED_KID_INDEX": 2})"_json);
}

TEST_F(AppSaveDataTest, OddStoredValuesGiveUsableOnes) {
    // The start count is already the largest 32-bit int, so adding one must not turn it negative.
    // Huge levels are limited with room to spare, so that adding or subtracting 2 cannot overflow.
    // Kids whose id is empty or not text are skipped, while kid 3 loses only the gender and month
    // that cannot be read.
    loadFrom(R"({"SELECTED_KID_INDEX": 1e300, "ACTIVITY_START_COUNT1_a": 2147483647,
        "CURRENT_ACTIVITY_LEVEL1a": 1e300, "CURRENT_ACTIVITY_LEVEL1b": -1e300,
        "CURRENT_ACTIVITY_LEVEL1c": 2.9, "CURRENT_ACTIVITY_LEVEL1d": "5", "PARENT_CRYPTOR": 7,
        "KID_ID1": "", "KID_ID2": 5,
        "KID_ID3": "9", "KID_GENDER3": "?", "KID_BIRTH_YEAR3": "2020", "KID_BIRTH_MONTH3": "nan"})");
    EXPECT_EQ(data.getSelectedKidIndex(), 1);
    EXPECT_GT(data.getCurrentActivityLevel("a") + 2, 1000);
    EXPECT_LT(data.getCurrentActivityLevel("b") - 2, 0);
    EXPECT_EQ(data.getCurrentActivityLevel("c"), 2);
    EXPECT_EQ(data.getCurrentActivityLevel("d"), 1);
    data.incrementActivityStartCount("a");
    EXPECT_GT(data.getActivityStartCount("a"), 0);
    EXPECT_EQ(data.getParent(), Parent{});
    EXPECT_THAT(data.getKids(), ElementsAre(Kid{.id = "9", .birthYear = 2020}));
}

TEST_F(AppSaveDataTest, UpgradesOldKeysInOneWriteAndOnlyOnce) {
    // Old slots start with an unnumbered one, so they move up by one: unnumbered to 1, and 2 to 3.
    // A seen metagame becomes hub level 2, and levels that were never stored become 0. No kid has
    // the old number 1, so lastLevelcastle1 stays as it was.
    loadFrom(R"({"KID_ID": "11", "KID_NICKNAME": "Ada", "KID_GENDER": "F", "KID_BIRTH_YEAR": "2020",
        "KID_BIRTH_MONTH": 3, "KID_ID2": "13", "KID_NICKNAME2": "Cy",
        "hasSeenMetagame": 1, "lastLevelcastle": 4, "hasSeenMetagame1": 0, "lastLevelcastle1": 9,
        "hasSeenMetagame2": 1, "lastLevelfishy2": 6})");
    upgrade();
    EXPECT_EQ(stored(), R"({"VERSION_LAST_LAUNCH": "2.2.0",
        "KID_ID1": "11", "KID_NICKNAME1": "Ada", "KID_GENDER1": "F", "KID_BIRTH_YEAR1": 2020,
        "KID_BIRTH_MONTH1": 3, "KID_ID3": "13", "KID_NICKNAME3": "Cy",
        "hasSeenMetagame": 0, "hasSeenMetagame1": 0, "hasSeenMetagame2": 0, "lastLevelcastle1": 9,
        "CURRENT_ACTIVITY_LEVEL1hub": 2, "CURRENT_ACTIVITY_LEVEL3hub": 2,
        "CURRENT_ACTIVITY_LEVEL1castle": 4, "CURRENT_ACTIVITY_LEVEL1fishy": 0,
        "CURRENT_ACTIVITY_LEVEL3castle": 0, "CURRENT_ACTIVITY_LEVEL3fishy": 6})"_json);

    data.load();
    upgrade();
    // The second upgrade finds its own version in the file and writes nothing, so the count stays
    // at one.
    EXPECT_EQ(writeCount(), 1);
}

} // namespace
} // namespace quillo
