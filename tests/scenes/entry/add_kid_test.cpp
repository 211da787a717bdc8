/*
 * Fills in the children's step of the sign-up and checks what the fields accept, which rows are
 * refused and with which error, and what is kept for sending. The fixture arrives there with a
 * complete parent; tests that loop over cases start a new game each time so that no typing carries
 * over. Rows and their controls are numbered from 1, and the tests reach them by names built from
 * that number. A refused form must leave the scene as it is and send no request.
 */
#include "lib/ui/switch_control.hpp"
#include "lib/utils/utf8.hpp"
#include "sign_up_game.hpp"

namespace quillo::signUpTest {
namespace {

using namespace engine;
using Choice = SwitchControl::Choice;
using testing::IsEmpty;

class SignUpStep2 : public SignUpTest {
protected:
    SignUpStep2() { toStep2(robin); }

    // Throws when the control is missing from the screen or is not a switch, so a wrong name
    // cannot pass for the first choice.
    Choice gender(int row) {
        return dynamic_cast<SwitchControl&>(onScreen("swcSex" + std::to_string(row))).selected();
    }
};

TEST_F(SignUpStep2, ItOpensWithOneEmptyRowAndShowsTheSecondWhenAsked) {
    EXPECT_TRUE(visible("kid1"));
    EXPECT_FALSE(visible("kid2"));
    EXPECT_TRUE(visible("btnAddKid2"));
    EXPECT_EQ(gender(1), Choice::opt1);
    EXPECT_EQ(gender(2), Choice::opt1);
    EXPECT_EQ(field("txfNicknameField1").getText(), "");

    tap("btnAddKid2");
    EXPECT_TRUE(visible("kid2"));
    EXPECT_FALSE(visible("btnAddKid2"));
    // The last value picks the second choice, which the next line reads back; both rows began on
    // the first.
    fillRow(2, {"Lu", "9", "2022", true});
    EXPECT_EQ(gender(2), Choice::opt2);
}

TEST_F(SignUpStep2, TheFieldsKeepToTheirLengthsAndDigits) {
    fill("txfNicknameField1", "Maximiliana-Josefine");
    // The first 16 characters are kept, one byte each here.
    EXPECT_EQ(field("txfNicknameField1").getText(), "Maximiliana-Jose");
    // The field is full and would take nothing more, so it is emptied before the paste.
    field("txfNicknameField1").setText("");
    paste("txfNicknameField1", "🐚🐚🐚🐚🐚");
    const std::string shells = field("txfNicknameField1").getText();
    // The limit is in bytes. Each shell takes 4, so five need 20 and do not fit; the cut must fall
    // between characters and leave no broken one at the end.
    EXPECT_LE(shells.size(), 16U);
    EXPECT_EQ(validUtf8(shells), shells);

    fill("txfMonthField1", "1a23");
    // The letter is dropped and the 3 comes too late, as 1 and 2 already fill the field. Pasting
    // into a full field changes nothing either.
    EXPECT_EQ(field("txfMonthField1").getText(), "12");
    paste("txfMonthField1", "4");
    EXPECT_EQ(field("txfMonthField1").getText(), "12");
    fill("txfYearField1", "20215");
    EXPECT_EQ(field("txfYearField1").getText(), "2021");
}

TEST_F(SignUpStep2, RowsThatCannotBeSentSayWhyAndSendNothing) {
    // Mid-June 2024 on the test clock.
    struct Case {
        std::string name;
        Row first;
        Row second;
        std::string error; ///< Of "popError".
    };
    // A row with a year but no month gives the age error even when its nickname is missing too.
    // July 2024 is a month ahead of the clock, and January 1824 is 200 years and 5 months back.
    const Case cases[] = {
        {"both rows empty", {}, {}, "nickname"},
        {"only a year", {"", "", "2020"}, {}, "invalidChildAge"},
        {"a second row with only a nickname", {"Mo", "4", "2021"}, {"Lu"}, "invalidChildAge"},
        {"a bad first row before a nameless second",
         {"Mo", "13", "2021"},
         {"", "4", "2021"},
         "invalidChildAge"},
        {"a nameless second row", {"Mo", "4", "2021"}, {"", "4", "2021"}, "nickname"},
        {"month 0", {"Mo", "0", "2021"}, {}, "invalidChildAge"},
        {"a month to come", {"Mo", "7", "2024"}, {}, "invalidChildAge"},
        {"over two hundred years back", {"Mo", "1", "1824"}, {}, "invalidChildAge"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        start(service.url());
        toStep2(robin);
        fillRow(1, each.first);
        // The sizes add up to zero only when all three texts are empty; then the second row is
        // left untouched.
        if (each.second.nickname.size() + each.second.month.size() + each.second.year.size())
            fillRow(2, each.second);
        tap("btnContinue");
        EXPECT_EQ(shownError(), popError(each.error));
        EXPECT_EQ(game->currentScene(), sceneNames::addKid);
    }
    // Asked once after the loop, so it covers all the cases together.
    EXPECT_THAT(requests(), IsEmpty());
}

TEST_F(SignUpStep2, ALoneSecondRowABlankNicknameAndABirthYearACenturyBackAreSent) {
    // Three blanks count as a nickname and are kept as typed, and June 1924 is exactly a century
    // before the test clock.
    for (const Row& row : {Row{"   ", "6", "1924"}, Row{"Lu", "9", "2022"}}) {
        start(service.url());
        toStep1();
        tap("btnSkip");
        fillRow(row.nickname == "Lu" ? 2 : 1, row);
        tap("btnContinue");
        EXPECT_THAT(overlaysShown, testing::Contains(sceneNames::popSpinner)) << row.nickname;
        // With the second row filled alone there is still one form, and it is the first: the empty
        // row is left out, not kept as a blank.
        EXPECT_EQ(game->app.appDelegate.kidForms.size(), 1U);
        EXPECT_EQ(game->app.appDelegate.kidForms.at(0).nickname, row.nickname);
        replies();
    }
}

} // namespace
} // namespace quillo::signUpTest
