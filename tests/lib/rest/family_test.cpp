/*
 * Checks how service replies about a parent and kids become records, how a kid's age in months is
 * worked out, and how stored credentials announce what the service has just created. The first two
 * tests call free functions; the others share a fixture in which a credentials object works on
 * save data kept in a documents folder. That fixture writes each signal down as a line of text in
 * one list, so a test can compare both the order of the signals and what was already stored when
 * they fired.
 */
#include "../storage/storage_fixture.hpp"
#include "engine/core/scope.hpp"
#include "lib/rest/family_records.hpp"
#include "lib/storage/app_credentials.hpp"

#include <nlohmann/json.hpp>

namespace {

using namespace quillo;
using namespace testing;
using nlohmann::json;
using namespace std::chrono;

TEST(FamilyRecords, RepliesOfAnyShapeMakeRecordsAndNeverThrow) {
    // The numeric id 12 comes out as the text "12", and the text "2020" as the number 2020. Of the
    // three entries in kids the bare 7 is dropped, while the last object stays as an empty Kid
    // because none of its values has a usable type or meaning.
    const Parent parent = parentFromJson(json::parse(R"({"id": 12, "name": "Robin", "email": "r@x.org",
        "newlyCreated": true, "kids": [{"id": "3", "nickname": "Mo", "gender": "F", "birthYear": "2020",
        "birthMonth": 4, "newlyCreated": true}, 7, {"nickname": ["no"], "gender": "X", "birthYear": 2020.5}]})"));
    EXPECT_EQ(parent.id, "12");
    EXPECT_TRUE(parent.newlyCreated);
    ASSERT_TRUE(parent.kids);
    EXPECT_THAT(*parent.kids, ElementsAre(Kid{.id = "3",
                                              .nickname = "Mo",
                                              .gender = Gender::female,
                                              .birthYear = 2020,
                                              .birthMonth = 4,
                                              .newlyCreated = true},
                                          Kid{}));
    EXPECT_EQ(parentFromJson(json::array()), Parent{});
    EXPECT_EQ(kidFromJson("text"), Kid{});
}

TEST(FamilyRecords, AgeIsWholeMonthsAndNeverBelowZero) {
    const auto now = sys_days(March / 10 / 2024) + hours(12);
    struct Case {
        Kid kid;
        int months;
    };
    // From January 2023 to March 2024 is 12 + 2 = 14 months. January 2025 lies ten months ahead
    // and is held at 0, and a year without a month also gives 0.
    const std::vector<Case> cases{{{.birthYear = 2024, .birthMonth = 3}, 0},
                                  {{.birthYear = 2023, .birthMonth = 1}, 14},
                                  {{.birthYear = 2025, .birthMonth = 1}, 0},
                                  {{.birthYear = 2020}, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(getAgeInMonths(c.kid, now), c.months);
}

class CredentialsTest : public support::StorageFixture {
protected:
    CredentialsTest() {
        data.load();
        // Dereferences the channel unchecked, so a test that reports a new parent has to pass one.
        scope.on(credentials.parentCreated,
                 [this](const auto& channel) { events.push_back("parent " + *channel); });
        // The id is read back from the stored kids and not from the signal, so the line shows how
        // far storing had come when the signal fired.
        scope.on(credentials.kidCreated, [this](const auto& channel) {
            events.push_back("kid " + channel.value_or("none") + " " + credentials.getKids().back().id);
        });
    }

    AppSaveData data{logger, generator, documents.path(), "1a2b3c4d5e"};
    // Members are built in the order of declaration, so this must stay below data, from which it
    // is constructed.
    AppCredentials credentials{data};
    engine::Scope scope{scheduler};
    std::vector<std::string> events;
};

TEST_F(CredentialsTest, BirthYearsFromAFileOrAReplyKeepToFourDigits) {
    documents.write("appSaveData.json",
                    R"({"KID_ID1": "1", "KID_BIRTH_YEAR1": 200000000, "KID_BIRTH_MONTH1": 1,
        "KID_ID2": "2", "KID_BIRTH_YEAR2": "-200000000", "KID_BIRTH_MONTH2": 12})");
    data.load();
    const auto now = sys_days(June / 1 / 2024) + hours(12);
    struct Case {
        Kid kid;
        int year;
        int months;
    };
    // Years are held between 0 and 9999. Year 9999 lies in the future and gives age 0; year 0 with
    // month 12 gives 2024 * 12 + 6 - 12 = 24282 months.
    const std::vector<Case> cases{
        {credentials.getKid(1).value_or(Kid{}), 9999, 0},
        {credentials.getKid(2).value_or(Kid{}), 0, 2024 * 12 + 6 - 12},
        {kidFromJson({{"birthYear", 1e6}, {"birthMonth", 1}}), 9999, 0},
        {kidFromJson({{"birthYear", "-20"}, {"birthMonth", 1}}), 0, 2024 * 12 + 6 - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kid.id);
        EXPECT_EQ(c.kid.birthYear, c.year);
        EXPECT_EQ(getAgeInMonths(c.kid, now), c.months);
    }
}

TEST_F(CredentialsTest, ANewFamilyIsReportedAfterItIsStored) {
    Parent parent{.id = "1", .name = "Robin", .password = "pw", .newlyCreated = true};
    parent.kids = {Kid{.id = "5", .newlyCreated = true}, Kid{.id = "6"},
                   Kid{.id = "7", .newlyCreated = true}};
    credentials.setActiveParent(parent, "Other");

    // Both lines end in 7, the last kid, because all three kids are stored before the first
    // report. Kid 6 is not newly created and gives no line.
    EXPECT_THAT(events, ElementsAre("parent Other", "kid Other 7", "kid Other 7"));
    EXPECT_EQ(credentials.getActiveParent().password, "pw");
    EXPECT_THAT(credentials.getKids(), SizeIs(3));
}

TEST_F(CredentialsTest, ASignInRewritesTheSlotsAndReportsNothing) {
    credentials.setKids({Kid{.id = "1"}, Kid{.id = "2"}, Kid{.id = "3"}});
    // Two kids go over three used slots: 4 and 5 take the first two, and the third must be emptied
    // or the old kid 3 would remain.
    credentials.setActiveParent(
        {.id = "9", .password = "pw", .kids = std::vector{Kid{.id = "4"}, Kid{.id = "5"}}}, std::nullopt);
    EXPECT_THAT(events, IsEmpty());
    EXPECT_EQ(credentials.getKid(2)->id, "5");
    EXPECT_FALSE(credentials.getKid(3));

    credentials.setSelectedKidIndex(3);
    EXPECT_FALSE(credentials.getActiveKid());
}

TEST_F(CredentialsTest, AParentWithoutPasswordIsRefusedAndNotStored) {
    EXPECT_THROW(credentials.setActiveParent({.id = "1", .name = "Robin"}, "Other"), std::logic_error);
    EXPECT_EQ(credentials.getActiveParent(), Parent{});
}

TEST_F(CredentialsTest, AChildThatTheServiceMadeIsReportedWithItsChannel) {
    credentials.setKid(Kid{.id = "8", .newlyCreated = true}, 1, std::nullopt);
    // A channel alone causes no report; the kid must also be marked as newly created.
    credentials.setKid(Kid{.id = "9"}, 2, "parentCorner");
    EXPECT_THAT(events, ElementsAre("kid none 8"));
}

} // namespace
