/*
 * Plays the popup that adds or edits a child through the running game and judges it by the
 * requests sent, the stored children and the account screen beneath. The fixture gathers the
 * popup's controls behind short helpers; a test starts with an account, opens the popup from a
 * row's button, fills the form and saves. Replies have to be let in with replies() before the
 * outcome is read. Where a test needs a reply of its own, it points the game's site at a local
 * service after the account start and before the save.
 */
#include "account_game.hpp"
#include "engine/display/text.hpp"
#include "lib/ui/switch_control.hpp"
#include "lib/utils/string_util.hpp"
#include "scenes/parentCorner/pop_edit_kid.hpp"

#include <gmock/gmock.h>

namespace quillo::accountTest {
namespace {

using namespace engine;
using testing::ElementsAre;
using Choice = SwitchControl::Choice;

class EditKidPopup : public AccountTest {
protected:
    // Waits 300 ms for the popup and then insists on it. A failed ASSERT leaves only this helper,
    // not the test that called it.
    void open(const std::string& button) {
        tap(button);
        game->advance(300ms);
        ASSERT_EQ(game->overlay(), sceneNames::popEditKid);
    }
    // The casts to a reference here and in gender() throw when the object is of another type, so a
    // changed layout fails at once.
    std::string title() { return dynamic_cast<Text&>(shown("txtEdit")).text(); }
    std::vector<std::string> form() {
        return {field("txfNicknameField1").getText(), field("txfMonthField1").getText(),
                field("txfYearField1").getText()};
    }
    // Puts whole texts into the fields instead of pressing keys. What single keys may enter has
    // its own test further down.
    void type(const std::string& nickname, const std::string& month, const std::string& year) {
        field("txfNicknameField1").setText(nickname);
        field("txfMonthField1").setText(month);
        field("txfYearField1").setText(year);
    }
    Choice gender() { return dynamic_cast<SwitchControl&>(shown("swcSex1")).selected(); }
    std::string text(const std::string& key) { return game->app.localize(key, "popEditKid"); }
    // Works only while the error is the overlay; what comes back beneath is left for the caller to
    // check.
    void dismissError() {
        ASSERT_EQ(game->overlay(), sceneNames::popError);
        tap("btnContinue");
        game->advance(300ms);
    }
    bool accountFieldsShown() { return visible("txfName") && visible("txfEmail"); }
};

TEST_F(EditKidPopup, EditingShowsTheStoredChildAndSavesTheChange) {
    startWithAccount({{"Ann"}, {"Ben"}});
    // Slots count from 1, so 2 is Ben. This is a copy: the change reaches the credentials only
    // through setKid below.
    Kid ben = *credentials().getKid(2);
    // A blank form starts on opt1, so a stored boy, shown as opt2, proves that the switch was set
    // from the child.
    ben.gender = Gender::male;
    credentials().setKid(ben, 2, std::nullopt);

    open("btnEdit2");
    EXPECT_EQ(title(), text("edit"));
    EXPECT_THAT(form(), ElementsAre("Ben", "5", "2020"));
    EXPECT_EQ(gender(), Choice::opt2);
    EXPECT_FALSE(accountFieldsShown());

    type("Benjamin", "11", "2019");
    tap("btnSave");
    replies();
    // The list must match exactly, so a second request would fail here as well.
    EXPECT_THAT(takeRequests(), ElementsAre("PUT /kids/{id}.json 200"));
    EXPECT_EQ(game->overlay(), "");
    EXPECT_TRUE(accountFieldsShown());
    const Kid stored = *credentials().getKid(2);
    // The id has to survive the edit, since later requests for this child are addressed by it.
    EXPECT_EQ(stored.id, ben.id);
    EXPECT_EQ(stored.nickname, "Benjamin");
    EXPECT_EQ(stored.birthMonth, 11);
    EXPECT_EQ(stored.birthYear, 2019);
    EXPECT_EQ(stored.gender, Gender::male);
    // nicknames() gives an entry for each of the three slots, with an empty text for a free one.
    EXPECT_THAT(nicknames(), ElementsAre("Ann", "Benjamin", ""));
}

TEST_F(EditKidPopup, AddingInTheLastSlotFillsItsRowAndKeepsTheActiveChild) {
    startWithAccount({{"Ann"}, {"Ben"}});
    open("btnAddKid3");
    EXPECT_EQ(title(), text("add"));
    EXPECT_THAT(form(), ElementsAre("", "", ""));
    EXPECT_EQ(gender(), Choice::opt1);

    // The popup takes a nickname longer than sign-up does.
    const std::string nickname = "Cynthia Marguerite the Third";
    type(nickname, "2", "2021");
    // The form starts on opt1, so without this tap the gender stored below could not show that the
    // switch was read.
    game->tap(shown("swcSex1").position() + Vec2{62.5, 0}); // The boy's half.
    game->advance();
    tap("btnSave");
    replies();
    EXPECT_THAT(takeRequests(), ElementsAre("POST /kids.json 201"));
    EXPECT_EQ(game->overlay(), "");
    // Has to stop the test on failure, because the next lines dereference the result.
    ASSERT_TRUE(credentials().getKid(3));
    EXPECT_EQ(credentials().getKid(3)->gender, Gender::male);
    EXPECT_EQ(credentials().getKid(3)->nickname, nickname);
    // Ann in slot 1 stays the active child: adding one must not switch to it.
    EXPECT_EQ(credentials().getSelectedKidIndex(), 1);
    // A filled slot trades its add button for the select and delete buttons.
    EXPECT_FALSE(visible("btnAddKid3"));
    EXPECT_TRUE(visible("btnSelectKid3"));
    EXPECT_TRUE(visible("btnDelete3"));
}

TEST_F(EditKidPopup, TheChildGoesWithTheParentsCredentialsAndItsBirthDateAsTyped) {
    using nlohmann::json;
    startWithAccount({{"Ann"}});
    // Read before anything is saved, because the edit's path and body must carry the id that Ann
    // had at the start.
    const std::string id = credentials().getKid(1)->id;
    support::FakeService fake;
    fake.answer(200, R"({"id": 41, "nickname": "Cy", "gender": "F", "birth_year": 2019, "birth_month": 3})");
    // From here on the game's requests go to the fake, which gives the same answer to the add and
    // to the edit.
    game->app.appDelegate.restua.defaultSite = fake.url();
    struct Case {
        std::string button;
        std::string target;
        json body;
    };
    const std::string query = "?email=robin%40example.org&password=" + password;
    // Month and year travel as texts just as typed, so "03" keeps its zero, although the reply
    // gives them as numbers.
    const json typed = {{"nickname", "Cy"}, {"gender", "F"}, {"birth_month", "03"}, {"birth_year", "2019"}};
    json edited = typed;
    // Only the edit carries an id in its body, and as a number, while the credentials keep it as
    // text.
    edited["id"] = std::stoi(id);
    // The add goes into slot 2, so slot 1 still holds Ann when the second case edits it.
    const std::vector<Case> cases{{"btnAddKid2", "/kids.json" + query, typed},
                                  {"btnEdit1", "/kids/" + id + ".json" + query, edited}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        open(c.button);
        type("Cy", "03", "2019");
        tap("btnSave");
        replies();
        const auto sent = fake.requests();
        // Calling back() on an empty vector is undefined, so the test must stop here if nothing
        // was sent.
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent.back().target, c.target);
        // Compared as parsed JSON, so the order of the keys does not matter.
        EXPECT_EQ(json::parse(sent.back().body), c.body);
    }
    game.reset(); // Its connections first, which the service would otherwise wait out.
}

TEST_F(EditKidPopup, AWrongBirthDateSendsNothingAndAnAddComesBackWithWhatWasTyped) {
    startWithAccount({{"Ann"}});
    open("btnAddKid2");
    // 13 and 0 lie just outside the months 1 to 12, the third case lacks a year, and July 2024 is
    // one month ahead of the clock.
    for (const auto& [month, year] : std::vector<std::pair<std::string, std::string>>{
             {"13", "2020"}, {"0", "2020"}, {"5", ""}, {"7", "2024"}}) { // The clock stands at June 2024.
        SCOPED_TRACE(joined({month, "/", year}));
        type("Cy", month, year);
        tap("btnSave");
        EXPECT_EQ(shownError(), game->app.localize("invalidChildAge", "popError"));
        dismissError();
        EXPECT_EQ(game->overlay(), sceneNames::popEditKid);
        // The popup returns with the rejected texts still in it, so the next round types over them
        // without opening it again.
        EXPECT_THAT(form(), ElementsAre("Cy", month, year));
        EXPECT_FALSE(accountFieldsShown()) << "they stay hidden while the popup is up";
    }
    EXPECT_TRUE(takeRequests().empty());

    // Close forgets what was typed.
    tap("btnClose");
    game->advance(300ms);
    EXPECT_TRUE(accountFieldsShown());
    open("btnAddKid2");
    EXPECT_THAT(form(), ElementsAre("", "", ""));
}

TEST_F(EditKidPopup, AFailedEditShowsTheRefusalAndComesBackWithTheStoredChild) {
    startWithAccount({{"Ann"}});
    // The service no longer has this password for the family.
    Parent parent = credentials().getActiveParent();
    // Only the copy on the device changes, so the request goes out with a password that the
    // service refuses.
    parent.password = "changed elsewhere";
    credentials().setActiveParent(parent, std::nullopt);
    open("btnEdit1");
    type("Annie", "1", "2018");
    tap("btnSave");
    replies();
    EXPECT_FALSE(shownError().empty());
    dismissError();
    EXPECT_EQ(game->overlay(), sceneNames::popEditKid);
    // The typed Annie, 1 and 2018 are gone: a refused edit is filled again from the stored child,
    // whereas an add keeps what was typed.
    EXPECT_THAT(form(), ElementsAre("Ann", "5", "2020"));
    EXPECT_THAT(nicknames(), ElementsAre("Ann", "", ""));
}

TEST_F(EditKidPopup, ASuccessWithoutTheChildIsAnErrorAndKeepsTheStoredOne) {
    // Both statuses mean success, but the first reply has no body and the second lacks the id and
    // the birth date. Neither may overwrite the stored child.
    for (const auto& [status, body] : {std::pair{204, ""}, {200, R"({"nickname": "Annie"})"}}) {
        SCOPED_TRACE(status);
        startWithAccount({{"Ann"}});
        HeldService empty(status, body);
        game->app.appDelegate.restua.defaultSite = empty.url();
        open("btnEdit1");
        type("Annie", "1", "2018");
        tap("btnSave");
        // The reply is held until this call, so it has to come before replies().
        empty.release();
        replies();
        EXPECT_FALSE(shownError().empty());
        EXPECT_THAT(nicknames(), ElementsAre("Ann", "", ""));
        EXPECT_EQ(credentials().getKid(1)->birthYear, 2020);
        // The game ends while the service it talks to still exists; the new email then gives the
        // next round an account of its own.
        game.reset();
        email = "another." + email;
    }
}

TEST_F(EditKidPopup, AReplyAfterTheBackKeyIsKeptUnlessTheFamilySignedOutMeanwhile) {
    struct Case {
        std::string name;
        bool signsOut;
        int status;
        std::string body;
        std::vector<std::string> nicknames;
    };
    const std::string cy =
        R"({"id": 41, "nickname": "Cy", "gender": "F", "birth_year": 2021, "birth_month": 2})";
    // A late reply adds Cy only while the family is signed in. After a sign-out the slots stay
    // empty, whether the service accepted or refused.
    const std::vector<Case> cases{
        {"still signed in", false, 201, cy, {"Ann", "Cy", ""}},
        {"signed out", true, 201, cy, {"", "", ""}},
        {"signed out, refused", true, 422, R"({"nickname": ["can't be blank"]})", {"", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startWithAccount({{"Ann"}});
        HeldService slow(c.status, c.body);
        game->app.appDelegate.restua.defaultSite = slow.url();
        open("btnAddKid2");
        type("Cy", "2", "2021");
        tap("btnSave");
        // Back closes one layer at a time and does not take back the request already on its way.
        game->pressBack(); // The spinner,
        game->advance(300ms);
        ASSERT_EQ(game->overlay(), sceneNames::popEditKid);
        game->pressBack(); // and the popup.
        game->advance(300ms);
        ASSERT_EQ(game->overlay(), "");
        // Must happen before the release, so that the reply finds the family gone.
        if (c.signsOut) {
            signOut();
        }
        slow.release();
        replies();
        // Nothing may pop up for a reply that comes after the popup was closed, not even for the
        // refused one.
        EXPECT_EQ(game->overlay(), "");
        EXPECT_EQ(nicknames(), c.nicknames);
        game.reset();
        email = "another." + email;
    }
}

TEST_F(EditKidPopup, TheMonthAndYearTakeOnlyTheirDigitsAndReturnMovesOn) {
    startWithAccount({{"Ann"}});
    open("btnAddKid2");
    tap("txfNicknameField1");
    // The x is ignored and the month stops at two digits, so "1x23" leaves 12; likewise "20a2199"
    // leaves 2021. Only the nickname is tapped, so return has to carry the focus to the month and
    // then to the year.
    for (const std::string typed : {"Dot", "1x23", "20a2199"}) { // A key at a time, and return.
        for (const char key : typed)
            game->type(std::string(1, key));
        game->pressKey("return");
        game->advance(300ms);
    }
    EXPECT_THAT(form(), ElementsAre("Dot", "12", "2021"));
}

TEST_F(EditKidPopup, TheBackKeyClosesItAsCloseDoes) {
    startWithAccount({{"Ann"}});
    open("btnAddKid2");
    // The wrong month brings the popup back with its texts kept, which gives the back key
    // something to forget.
    type("Cy", "13", "2020");
    tap("btnSave");
    dismissError();
    game->pressBack();
    game->advance(300ms);
    EXPECT_EQ(game->overlay(), "");
    EXPECT_TRUE(accountFieldsShown());
    open("btnAddKid2");
    EXPECT_THAT(form(), ElementsAre("", "", ""));
}

} // namespace
} // namespace quillo::accountTest
