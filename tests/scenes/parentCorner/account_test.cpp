/*
 * Tests the account screen from a family's side: its rows of children, deleting, signing out,
 * saving and creating an account. Each test puts a family on the loopback service, acts by taps,
 * then compares three places: what the screen shows, what the app has stored and what the service
 * was asked. Rows are read back as short sentences, so one comparison covers a whole row. Tests
 * that loop over several families drop the game and change the address between rounds, as the
 * service lives on through the test.
 */
#include "account_game.hpp"
#include "engine/display/text.hpp"
#include "lib/rest/family_records.hpp"
#include "lib/rest/parent_model.hpp"
#include "scenes/parentCorner/pop_edit_kid.hpp"

#include <gmock/gmock.h>

namespace quillo::accountTest {
namespace {

using namespace engine;
using testing::ElementsAre;

class AccountScreen : public AccountTest {
protected:
    /// "select Ann", "selected Ann", "add", or "" for nothing; then "edit" and "delete".
    std::string row(int slot) {
        const std::string n = std::to_string(slot);
        std::string shows;
        // The first slot is not asked for an add button; it has none even in a family without
        // children.
        if (slot > 1 && visible("btnAddKid" + n))
            shows += "add";
        if (visible("btnSelectKid" + n)) {
            const Node& selected = onScreen("selectedGroup");
            // One marker serves all the rows and is moved to the active one, so a row counts as
            // marked when the marker is shown at the place of its button.
            const bool marked =
                visible("selectedGroup") && selected.position() == onScreen("btnSelectKid" + n).position();
            // The marker carries its own text for the nickname, so the name is read from there on
            // the active row and from the button's label on the others.
            shows += marked ? "selected " + dynamic_cast<Text&>(onScreen("txtSelectedNickname")).text()
                            : "select " + dynamic_cast<Text&>(onScreen("btnSelectKid" + n + "Label")).text();
        }
        if (visible("btnEdit" + n))
            shows += " edit";
        if (visible("btnDelete" + n))
            shows += " delete";
        return shows;
    }
    std::vector<std::string> rows() { return {row(1), row(2), row(3)}; }
    std::vector<int> levels() {
        std::vector<int> found;
        // Slots without a child are read as well; after a deletion they must be back at level 1.
        for (int slot = 1; slot <= kidSlots; ++slot)
            found.push_back(saveData().getKidActivityLevel("castle", slot));
        return found;
    }
    void confirm() {
        // An assertion ends just this helper, so the test itself goes on to its own checks.
        ASSERT_EQ(game->overlay(), sceneNames::popConfirmation);
        tap("btnConfirm");
        replies();
    }
    void closeByBackKey() {
        game->pressBack();
        // Time for the popup to go and the fields to come back.
        game->advance(300ms);
    }
    // The two fields are hidden while a popup is up, so they tell whether the screen is back in
    // use.
    bool fieldsShown() { return visible("txfName") && visible("txfEmail"); }
};

TEST_F(AccountScreen, RowsShowTheChildrenTheActiveOneAndOneAddButtonAfterTheLast) {
    struct Case {
        std::vector<Child> children;
        int selected;
        std::vector<std::string> rows;
    };
    // The active row has no delete button, so the child in use cannot be removed. Just one empty
    // slot offers to add: the one after the last child, or slot 2 when there are none. Any slot
    // after that shows nothing.
    const std::vector<Case> cases{
        {{{"Ann"}, {"Ben"}}, 2, {"select Ann edit delete", "selected Ben edit", "add"}},
        {{{"Ann"}, {"Ben"}, {"Cy"}},
         1,
         {"selected Ann edit", "select Ben edit delete", "select Cy edit delete"}},
        {{{"Ann"}}, 1, {"selected Ann edit", "add", ""}},
        {{}, 1, {"", "add", ""}},
        // The active slot is empty: no row is marked.
        {{{"Ann"}}, 2, {"select Ann edit delete", "add", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows[0] + " / " + c.rows[1]);
        startWithAccount(c.children, c.selected);
        EXPECT_EQ(rows(), c.rows);
        // The old game goes before the next one starts, and the new prefix on the address keeps
        // the service from refusing it as already taken.
        game.reset();
        email = "another." + email;
    }
}

TEST_F(AccountScreen, ChoosingARowMakesThatChildTheActiveOne) {
    startWithAccount({{"Ann"}, {"Ben"}});
    tap("btnSelectKid2");
    EXPECT_EQ(credentials().getSelectedKidIndex(), 2);
    EXPECT_THAT(rows(), ElementsAre("select Ann edit delete", "selected Ben edit", "add"));
    tap("btnSelectKid2"); // The active row again changes nothing.
    EXPECT_THAT(rows(), ElementsAre("select Ann edit delete", "selected Ben edit", "add"));
}

TEST_F(AccountScreen, DeletingAChildMovesThoseBehindItUpWithTheirProgress) {
    struct Case {
        int deleted;
        int active;
        std::vector<std::string> nicknames;
        std::vector<int> levels;
        // The active slot follows its child. With 1 deleted and 3 active, Cy moves from 3 to 2 and
        // so does the choice. With 2 deleted and 1 active, Ann stays where she is and the choice
        // stays at 1.
        int activeAfter;
    };
    // Ann, Ben and Cy are at the levels 4, 5 and 6 in every activity.
    const std::vector<Case> cases{
        {1, 2, {"Ben", "Cy", ""}, {5, 6, 1}, 1},  {1, 3, {"Ben", "Cy", ""}, {5, 6, 1}, 2},
        {2, 1, {"Ann", "Cy", ""}, {4, 6, 1}, 1},  {2, 3, {"Ann", "Cy", ""}, {4, 6, 1}, 2},
        {3, 1, {"Ann", "Ben", ""}, {4, 5, 1}, 1}, {3, 2, {"Ann", "Ben", ""}, {4, 5, 1}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("delete " + std::to_string(c.deleted) + ", active " + std::to_string(c.active));
        startWithAccount({{"Ann", 4}, {"Ben", 5}, {"Cy", 6}}, c.active);
        const std::string movedKey = saveData().getActivityStartCountKey("castle");
        saveData().incrementActivityStartCount("castle"); // The active child's start count.
        tap("btnDelete" + std::to_string(c.deleted));
        confirm();

        EXPECT_EQ(nicknames(), c.nicknames);
        // Levels move up together with the names: without Ann the 5 and the 6 stand in slots 1 and
        // 2, and the emptied third slot reads 1.
        EXPECT_EQ(levels(), c.levels);
        EXPECT_EQ(credentials().getSelectedKidIndex(), c.activeAfter);
        EXPECT_EQ(saveData().getActivityStartCount("castle"), 1) << "the start count moves with its child";
        EXPECT_FALSE(saveData().getHasPlayedActivity("castle"));
        // The slot that was freed at the end offers to add a child again.
        EXPECT_EQ(row(3), "add");
        EXPECT_TRUE(fieldsShown());
        // One request is enough: moving the other children up is the app's own matter and is not
        // sent.
        EXPECT_THAT(takeRequests(), ElementsAre("DELETE /kids/{id}.json 204"));
        // The service has forgotten the child too.
        std::optional<RestResult> kids;
        // Asked directly, past the screen, so the answer is the service's own view of the family.
        ParentModel(game->app.appDelegate.restua)
            .findKids(credentials().getActiveParent(), [&kids](const RestResult& result) { kids = result; });
        replies();
        ASSERT_TRUE(kids && kids->success);
        EXPECT_EQ(kids->data.size(), 2U);
        game.reset();
        email = "another." + email;
    }
}

TEST_F(AccountScreen, AChildAddedAfterADeletionStartsAfresh) {
    startWithAccount({{"Ann", 4}, {"Ben", 5}});
    // The start count and the played mark are kept for the active child, so slot 2 is made active
    // to give Ben his.
    credentials().setSelectedKidIndex(2);
    saveData().incrementActivityStartCount("castle");
    saveData().setHasPlayedActivity("castle", true);
    // Back to Ann, because the active row has no delete button to tap.
    credentials().setSelectedKidIndex(1);
    tap("btnDelete2");
    confirm();
    // Slot 2 is empty now. Choosing it reads what a child added there would begin with.
    credentials().setSelectedKidIndex(2);
    EXPECT_EQ(saveData().getKidActivityLevel("castle", 2), 1);
    // No count at all, which is not the same as a count of 0.
    EXPECT_EQ(saveData().getActivityStartCount("castle"), std::nullopt);
    EXPECT_FALSE(saveData().getHasPlayedActivity("castle"));
}

TEST_F(AccountScreen, CancellingADeletionOrASignOutChangesNothingAndBringsTheFieldsBack) {
    startWithAccount({{"Ann"}, {"Ben"}});
    // Both buttons open the same confirmation popup, so one loop covers them.
    for (const char* button : {"btnDelete2", "btnSignOut"}) {
        tap(button);
        EXPECT_EQ(game->overlay(), sceneNames::popConfirmation);
        EXPECT_FALSE(fieldsShown());
        tap("btnCancel");
        game->advance(300ms);
        EXPECT_EQ(game->overlay(), "");
        EXPECT_TRUE(fieldsShown());
    }
    EXPECT_THAT(nicknames(), ElementsAre("Ann", "Ben", ""));
    // Cancelling must not reach the service either.
    EXPECT_TRUE(takeRequests().empty());
}

TEST_F(AccountScreen, AFailedDeletionShowsTheRefusalAndKeepsTheChild) {
    startWithAccount({{"Ann"}, {"Ben"}});
    // Another device has removed the child meanwhile: the service no longer knows it.
    std::optional<RestResult> gone;
    // Sent straight to the service, past the screen, so the app still holds Ben and still shows
    // his delete button.
    ParentModel(game->app.appDelegate.restua)
        .deleteKid(credentials().getActiveParent(), *credentials().getKid(2),
                   [&gone](const RestResult& result) { gone = result; });
    replies();
    ASSERT_TRUE(gone && gone->success);
    tap("btnDelete2");
    confirm();
    EXPECT_FALSE(shownError().empty());
    // The child leaves the app's data only when the service agrees, so after the refusal both are
    // still there.
    EXPECT_THAT(nicknames(), ElementsAre("Ann", "Ben", ""));
    // The error popup has taken the place of the confirmation and keeps the fields hidden until it
    // is closed.
    EXPECT_FALSE(fieldsShown());
    tap("btnContinue");
    game->advance(300ms);
    EXPECT_TRUE(fieldsShown());
}

TEST_F(AccountScreen, SigningOutForgetsTheFamilyAndGoesToTheWelcomeScreen) {
    startWithAccount({{"Ann"}});
    tap("btnSignOut");
    confirm();
    game->advance(1500ms);
    EXPECT_EQ(game->currentScene(), sceneNames::welcome);
    // Equal to a parent with nothing set, so no part of the family is left behind.
    EXPECT_EQ(credentials().getActiveParent(), Parent{});
    EXPECT_EQ(credentials().getKid(1), std::nullopt);
    EXPECT_TRUE(takeRequests().empty()) << "the service is not told";
}

TEST_F(AccountScreen, ASaveAnsweredAfterTheBackKeyIsStoredUnlessTheFamilySignedOutMeanwhile) {
    for (const bool signsOut : {false, true}) {
        SCOPED_TRACE(signsOut ? "signed out" : "still signed in");
        startWithAccount({{"Ann"}});
        // A copy taken before the save; its id goes into the prepared reply, so that the answer is
        // about this parent.
        const Parent before = credentials().getActiveParent();
        HeldService slow(200,
                         nlohmann::json{{"id", *before.id}, {"name", "Robin Gull"}, {"email", email}}.dump());
        // Switched after the setup, because the slow service gives the same answer to every
        // request and could not have made the family.
        game->app.appDelegate.restua.defaultSite = slow.url();
        field("txfName").setText("Robin Gull");
        tap("btnSave");
        // The request is still held, so this closes the popup while the answer is outstanding.
        closeByBackKey(); // The spinner.
        ASSERT_EQ(game->overlay(), "");
        if (signsOut) {
            // Has to happen before the release: the answer then arrives for a family that is no
            // longer signed in.
            signOut();
        }
        slow.release();
        // A late answer must not bring up a popup, whichever way the round goes.
        replies();
        EXPECT_EQ(game->overlay(), "");
        if (signsOut)
            EXPECT_FALSE(game->app.appDelegate.isSignedIn()) << "the next start would open as this family";
        else
            EXPECT_EQ(credentials().getActiveParent().name, "Robin Gull");
        // Dropped while the slow service still exists, as that one lasts to the end of the round.
        game.reset();
        email = "another." + email;
    }
}

TEST_F(AccountScreen, SavingSendsTheNameAndTheAddressInLowerCaseAndShowsItWasSaved) {
    startWithAccount({{"Ann"}});
    // The fields open with what is stored for the parent.
    EXPECT_EQ(field("txfName").getText(), "Robin");
    EXPECT_EQ(field("txfEmail").getText(), email);
    EXPECT_FALSE(visible("txtSaved"));
    field("txfName").setText("Robin Gull");
    // Typed in mixed case on purpose: the stored address is in lower case, while the field keeps
    // the capitals.
    field("txfEmail").setText("Robin.Gull@Example.org");
    tap("btnSave");
    replies();
    EXPECT_THAT(takeRequests(), ElementsAre("PUT /parents/{id}.json 200"));
    EXPECT_TRUE(visible("txtSaved"));
    EXPECT_TRUE(fieldsShown());
    EXPECT_EQ(field("txfEmail").getText(), "Robin.Gull@Example.org") << "the field keeps what was typed";
    const Parent stored = credentials().getActiveParent();
    EXPECT_EQ(stored.name, "Robin Gull");
    EXPECT_EQ(stored.email, "robin.gull@example.org");
    // The screen sends no new password here, so the old one has to survive the save.
    EXPECT_EQ(stored.password, password);

    // Editing again hides the note.
    tap("txfName");
    EXPECT_FALSE(visible("txtSaved"));
}

TEST_F(AccountScreen, AFailedSaveShowsTheRefusalAndStoresNothing) {
    startWithAccount({{"Ann"}});
    field("txfEmail").setText("not an address");
    tap("btnSave");
    replies();
    // The text is the app's own wording for a refused address, in the current language.
    EXPECT_EQ(shownError(), game->app.localize("newEmail", "remoteError"));
    EXPECT_EQ(credentials().getActiveParent().email, email);
    tap("btnContinue");
    game->advance(300ms);
    EXPECT_TRUE(fieldsShown());
    // The typed text stays, so that it can be corrected instead of entered again.
    EXPECT_EQ(field("txfEmail").getText(), "not an address");
    EXPECT_FALSE(visible("txtSaved"));
}

TEST_F(AccountScreen, LeavingThroughTheLogoDropsWhatWasNotSaved) {
    startWithAccount({{"Ann"}});
    // Changed in the field but not saved.
    field("txfName").setText("Someone else");
    tap("btnQuillo");
    game->advance(1500ms);
    EXPECT_EQ(game->currentScene(), sceneNames::title);
    EXPECT_EQ(credentials().getActiveParent().name, "Robin");
    // The second opening fills the fields from the stored parent, which still has the old name.
    openAccount();
    EXPECT_EQ(field("txfName").getText(), "Robin");
}

TEST_F(AccountScreen, AFamilyWithoutAnAccountCreatesItWithAGeneratedPassword) {
    startWithoutAccount("Robin", "Ann");
    EXPECT_EQ(field("txfName").getText(), "Robin");
    // This family has given no address yet, so the field is empty.
    EXPECT_EQ(field("txfEmail").getText(), "");
    EXPECT_EQ(row(1), "selected Ann edit");

    // A child cannot be edited before there is an account: the tap brings an error in place of the
    // edit popup.
    tap("btnEdit1");
    EXPECT_EQ(shownError(), game->app.localize("parentAccount", "popError"));
    tap("btnContinue");
    game->advance(300ms);
    EXPECT_TRUE(fieldsShown());

    // A refused create, then one that succeeds: each draws its own password.
    tap("btnSave");
    replies();
    EXPECT_FALSE(shownError().empty());
    tap("btnContinue");
    game->advance(300ms);
    field("txfEmail").setText("Robin@Example.org");
    tap("btnSave");
    replies();
    // Two attempts, of which just the second made an account.
    EXPECT_THAT(takeRequests(), ElementsAre("POST /parents.json 422", "POST /parents.json 201"));
    EXPECT_TRUE(visible("txtSaved"));

    const Parent stored = credentials().getActiveParent();
    // Asserted first, because the next line reads the value of the password.
    ASSERT_TRUE(stored.id && stored.password);
    EXPECT_THAT(*stored.password, testing::MatchesRegex("[0-9a-zA-Z]{6}"));
    EXPECT_EQ(nicknames(), (std::vector<std::string>{"Ann", "", ""})) << "the child is the account's";
    std::optional<RestResult> signedIn;
    // The generated password is not shown to the test, so signing in with the stored one proves
    // that it is the one the service was given.
    ParentModel(game->app.appDelegate.restua)
        .signIn({.email = "robin@example.org", .password = stored.password},
                [&signedIn](const RestResult& result) { signedIn = result; });
    replies();
    ASSERT_TRUE(signedIn && signedIn->success) << "the stored password is the one sent";
    // The child that was saved without a parent now comes with the account.
    ASSERT_EQ(signedIn->data["kids"].size(), 1U);

    // The parent has an id by now, so this save changes the account instead of creating another.
    tap("btnSave");
    replies();
    // The first line is the sign-in made above, the second the save.
    EXPECT_THAT(takeRequests(), ElementsAre("POST /parents/find_kid.json 200", "PUT /parents/{id}.json 200"));
}

TEST_F(AccountScreen, TheFieldsComeBackHoweverAPopupWasClosed) {
    startWithAccount({{"Ann"}, {"Ben"}});
    game->system().hasMailProgram = false; // The share mail shows an error instead.
    // The buttons fit this family: Ann is active, so the delete button is Ben's, and with two
    // children the add button stands in the third slot.
    for (const char* button : {"btnMenu", "btnEdit1", "btnAddKid3", "btnDelete2", "btnSignOut", "btnEmail"}) {
        SCOPED_TRACE(button);
        tap(button);
        game->advance(300ms);
        EXPECT_NE(game->overlay(), "");
        EXPECT_FALSE(fieldsShown());
        // The back key counts as a refusal in the two confirmations, so neither the deletion nor
        // the sign-out goes ahead.
        closeByBackKey();
        EXPECT_EQ(game->overlay(), "");
        EXPECT_TRUE(fieldsShown());
    }
    // Both children are still there after all six popups.
    EXPECT_THAT(nicknames(), ElementsAre("Ann", "Ben", ""));
}

} // namespace
} // namespace quillo::accountTest
