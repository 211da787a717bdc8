/*
 * Takes the sign-up forms to both of their ends: the title scene with a stored family, or an error
 * popup with nothing stored. One road goes through Next and posts parent and children together to
 * /parents.json; the other goes through Skip and posts a single child to /kids.json. The real
 * family service answers where its own rules matter, a FakeService where the exact request or an
 * unusual reply does. Results are read from the credentials, the kept form state and the requests
 * received.
 */
#include "lib/rest/parent_model.hpp"
#include "lib/utils/utf8.hpp"
#include "scenes/entry/scene_add_kid.hpp"
#include "scenes/entry/scene_create_account.hpp"
#include "sign_up_game.hpp"
#include "support/fake_service.hpp"

#include <nlohmann/json.hpp>

namespace quillo::signUpTest {
namespace {

using namespace engine;
using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::Field;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::Optional;

// Matches a stored child by what was typed for it. Gender, year and month must be set as well as
// equal, and the id must not be empty, though its value is left open.
auto child(const std::string& nickname, Gender gender, int year, int month) {
    return AllOf(Field(&Kid::nickname, nickname), Field(&Kid::gender, Optional(gender)),
                 Field(&Kid::birthYear, Optional(year)), Field(&Kid::birthMonth, Optional(month)),
                 Field(&Kid::id, Not(IsEmpty())));
}

class SignUpRoads : public SignUpTest {
protected:
    void expectNothingStored() {
        EXPECT_FALSE(game->app.appDelegate.isSignedIn());
        EXPECT_THAT(credentials().getKids(), IsEmpty());
    }
    // True only when the kept input of both steps is gone; one form left behind is enough to make
    // it false.
    bool formsForgotten() {
        return !game->app.state.get<SceneCreateAccountState>(signUpForms::createAccount) &&
               !game->app.state.get<SceneAddKidState>(signUpForms::addKid);
    }
    // Creates the account through the model and not the forms, so both steps are still untouched
    // afterwards. The callback writes to a local variable, so the replies have to be awaited
    // before this returns.
    void signUpElsewhere(const std::string& email) {
        bool made = false;
        ParentModel(game->app.appDelegate.restua)
            .save({.name = "Sam", .email = email, .password = "x", .referralChannel = "Other"},
                  [&](const RestResult& result) { made = result.success; });
        game->awaitReplies();
        ASSERT_TRUE(made);
    }
};

TEST_F(SignUpRoads, AParentWithTwoChildrenEndsOnTheTitleWithTheAccountStored) {
    toStep2(robin);
    fillRow(1, {"Mo", "4", "2021"});
    // The month "09" must be stored as 9, just as "4" is stored as 4 in the first row. The first
    // row leaves the switch alone and gives a girl; this one taps its other half for a boy.
    fillRow(2, {"Lu", "09", "2022", true});
    tap("btnContinue");
    EXPECT_THAT(overlaysShown, Contains(sceneNames::popSpinner));
    replies();

    EXPECT_EQ(game->currentScene(), sceneNames::title);
    const Parent parent = credentials().getActiveParent();
    EXPECT_TRUE(parent.id);
    EXPECT_EQ(parent.name, "Robin");
    EXPECT_EQ(parent.email, "robin@example.org");
    EXPECT_EQ(parent.password, "Sesame1");
    EXPECT_THAT(credentials().getKids(),
                ElementsAre(child("Mo", Gender::female, 2021, 4), child("Lu", Gender::male, 2022, 9)));
    EXPECT_EQ(credentials().getSelectedKidIndex(), 1);
    EXPECT_THAT(requests(), Contains("POST /parents.json 201"));
    EXPECT_TRUE(formsForgotten());
}

TEST_F(SignUpRoads, AChildWithoutAnAccountEndsOnTheTitleUnderAParentWithoutIdOrEmail) {
    toStep1();
    // Step 1 is filled on purpose before it is skipped: none of it may end up in the stored parent
    // or be sent.
    fillStep1(robin);
    tap("btnSkip");
    fillRow(1, {"Pip", "3", "2020"});
    tap("btnContinue");
    replies();

    EXPECT_EQ(game->currentScene(), sceneNames::title);
    const Parent parent = credentials().getActiveParent();
    EXPECT_EQ(parent.name, "");
    EXPECT_FALSE(parent.id);
    EXPECT_FALSE(parent.email);
    EXPECT_TRUE(game->app.appDelegate.isSignedIn());
    EXPECT_THAT(credentials().getKids(), ElementsAre(child("Pip", Gender::female, 2020, 3)));
    EXPECT_EQ(credentials().getSelectedKidIndex(), 1);
    // The list must match as a whole, so this also shows that no request for a parent was made.
    EXPECT_THAT(requests(), ElementsAre("POST /kids.json 201"));
    EXPECT_TRUE(formsForgotten());
}

TEST_F(SignUpRoads, EachRoadSendsWhatWasTypedWithTheEmailLowerCased) {
    using nlohmann::json;
    support::FakeService fake;
    fake.answer(201, R"({"id": 7, "name": "Robin", "email": "robin@example.org", "kids": []})");
    // Month and year go as the digits typed.
    const auto mo = [](const std::string& month) {
        return json{{"nickname", "Mo"}, {"gender", "M"}, {"birth_year", "2021"}, {"birth_month", month}};
    };
    start(fake.url());
    toStep2(robin);
    fillRow(1, {"Mo", "04", "2021", true});
    tap("btnContinue");
    replies();
    const auto account = fake.requestsTo("/parents.json");
    ASSERT_EQ(account.size(), 1U);
    // Whole objects are compared, so an additional or missing key fails as well, while the order
    // of keys does not matter. The month goes out as "04" here and as "4" on the other road, each
    // as typed.
    EXPECT_EQ(json::parse(account[0].body), (json{{"name", "Robin"},
                                                  {"email", "robin@example.org"},
                                                  {"password", "Sesame1"},
                                                  {"referral_channel", "Other"},
                                                  {"locale", game->app.systemInfo.getLocale()},
                                                  {"app", "quillo"},
                                                  {"kids", {mo("04")}}}));

    start(fake.url());
    toStep1();
    tap("btnSkip");
    fillRow(1, {"Mo", "4", "2021", true});
    tap("btnContinue");
    replies();
    const auto alone = fake.requestsTo("/kids.json");
    ASSERT_EQ(alone.size(), 1U);
    EXPECT_EQ(alone[0].target, "/kids.json") << "no credentials";
    EXPECT_EQ(json::parse(alone[0].body), mo("4"));
    game.reset(); // Its connections first, which the service would otherwise wait out.
}

// The refusal comes from the app itself, before any request goes out. Once its three fields are
// empty, the second row no longer counts as a child and the first is sent alone.
TEST_F(SignUpRoads, TwoChildrenWithoutAnAccountAreRefusedUntilTheSecondRowIsEmptied) {
    toStep1();
    tap("btnSkip");
    fillRow(1, {"Pip", "3", "2020"});
    fillRow(2, {"Lu", "9", "2022"});
    tap("btnContinue");
    EXPECT_EQ(shownError(), popError("moreKids"));
    EXPECT_THAT(requests(), IsEmpty());

    tap("btnContinue"); // The popup's.
    for (const char* name : {"txfNicknameField2", "txfMonthField2", "txfYearField2"})
        field(name).setText("");
    tap("btnContinue");
    replies();
    EXPECT_EQ(game->currentScene(), sceneNames::title);
    EXPECT_THAT(credentials().getKids(), ElementsAre(child("Pip", Gender::female, 2020, 3)));
}

TEST_F(SignUpRoads, ATakenEmailReturnsToStep1WithTheErrorAndBothStepsKeepTheirTyping) {
    signUpElsewhere("robin@example.org");
    toStep2(robin);
    fillRow(1, {"Mo", "4", "2021"});
    fillRow(2, {"Lu", "9", "2022", true});
    tap("btnContinue");
    replies();

    EXPECT_EQ(game->currentScene(), sceneNames::createAccount);
    EXPECT_EQ(shownError(), refusal("emailTaken"));
    tap("btnContinue");
    EXPECT_EQ(game->overlay(), "");
    EXPECT_EQ(field("txfEmailField").getText(), robin.email);
    expectNothingStored();

    // Only the email is changed. Next must then bring back step 2 with both rows as they were, and
    // the second attempt must store both children.
    field("txfEmailField").setText("robin@example.net");
    tap("btnNext");
    EXPECT_EQ(field("txfNicknameField1").getText(), "Mo");
    EXPECT_EQ(field("txfNicknameField2").getText(), "Lu");
    EXPECT_TRUE(visible("kid2"));
    tap("btnContinue");
    replies();
    EXPECT_EQ(game->currentScene(), sceneNames::title);
    EXPECT_EQ(credentials().getActiveParent().email, "robin@example.net");
    EXPECT_THAT(credentials().getKids(),
                ElementsAre(child("Mo", Gender::female, 2021, 4), child("Lu", Gender::male, 2022, 9)));
}

TEST_F(SignUpRoads, RefusedChildrenAndServicesThatAreDownLeaveAReadableErrorAndStoreNothing) {
    struct Case {
        std::string name;
        bool withAccount;
        std::string nickname;
        bool serviceDown;
        std::string refused;   ///< Of "remoteError".
        std::string landingOn; ///< Where the error shows.
    };
    // With an account, a refusal about the children stays on step 2, while a failed connection
    // leads back to step 1. A child alone has no step 1 to return to, and its blank nickname is
    // reported under another key than the same blank within an account.
    const Case cases[] = {
        {"a blank child with the account", true, "   ", false, "kids", sceneNames::addKid},
        {"a blank child alone", false, "   ", false, "nickname", sceneNames::addKid},
        {"the account, service down", true, "Mo", true, "networkError", sceneNames::createAccount},
        {"a child alone, service down", false, "Mo", true, "networkError", sceneNames::addKid},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        start(each.serviceDown ? "http://127.0.0.1:1" : service.url());
        if (each.withAccount) {
            toStep2(robin);
        } else {
            toStep1();
            tap("btnSkip");
        }
        fillRow(1, {each.nickname, "4", "2021"});
        tap("btnContinue");
        replies();
        EXPECT_EQ(game->currentScene(), each.landingOn);
        EXPECT_EQ(shownError(), refusal(each.refused));
        expectNothingStored();
    }
    // One service lives through all the rounds, so its list covers each of them. A created record
    // would show as a line such as "POST /kids.json 201".
    EXPECT_THAT(requests(), Not(Contains(HasSubstr(" 201"))));
}

TEST_F(SignUpRoads, ASuccessWithoutTheFamilyItMadeIsAnErrorAndStoresNothing) {
    struct Case {
        std::string name;
        bool withAccount;
        int status;
        std::string body;
        std::string landingOn; ///< Where the error shows.
    };
    // A success status alone is not enough: an account needs its list of children in the reply and
    // a child needs its id. Otherwise the app must report a parse error and stay signed out.
    const Case cases[] = {
        {"the account, no content", true, 204, "", sceneNames::createAccount},
        {"the account without children", true, 201,
         R"({"id": 7, "name": "Robin", "email": "robin@example.org"})", sceneNames::createAccount},
        {"a child alone, no content", false, 204, "", sceneNames::addKid},
        {"a child alone without id", false, 201, R"({"nickname": "Mo"})", sceneNames::addKid},
    };
    support::FakeService fake;
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        fake.answer(each.status, each.body);
        start(fake.url());
        if (each.withAccount) {
            toStep2(robin);
        } else {
            toStep1();
            tap("btnSkip");
        }
        fillRow(1, {"Mo", "4", "2021"});
        tap("btnContinue");
        replies();
        EXPECT_EQ(game->currentScene(), each.landingOn);
        EXPECT_EQ(shownError(), refusal("parseError"));
        expectNothingStored();
    }
    game.reset(); // Its connections first, which the service would otherwise wait out.
}

TEST_F(SignUpRoads, QuotesMarkupEmojiAndAPastedMegabyteBreakNothing) {
    // In the C++ literal, the doubled backslash makes a plain backslash followed by u0000. These
    // six characters must come back as they are, not be read as an escape on the way.
    const std::string name = "Ro\"bin' <b>&amp;</b> \\u0000 🐚";
    const std::string password = "<script>\"🔑\"</script>";
    toStep1();
    fillStep1({name, "Robin+shell@Example.org", password, "1990"});
    tap("btnNext");
    fillRow(1, {"😀<i>\"Mo\"</i>😀😀", "4", "2021"});
    const std::string nickname = field("txfNicknameField1").getText();
    // The text typed has 23 bytes: 4 for the first emoji, 11 for the markup and 8 for the last
    // two. The second emoji starts after 15 bytes, so a cut at 16 would split it. That validUtf8
    // changes nothing shows that no partial character was kept.
    EXPECT_LE(nickname.size(), 16U);
    EXPECT_EQ(validUtf8(nickname), nickname);
    tap("btnContinue");
    replies();
    ASSERT_EQ(game->currentScene(), sceneNames::title);
    EXPECT_EQ(credentials().getActiveParent().name, name);
    EXPECT_EQ(credentials().getActiveParent().password, password);
    EXPECT_THAT(credentials().getKids(), ElementsAre(Field(&Kid::nickname, nickname)));

    start(service.url());
    const std::string megabyte(1 << 20, 'm');
    toStep1();
    for (const char* name : {"txfNameField", "txfEmailField", "txfPasswordField", "txfBirthdayField"}) {
        paste(name, megabyte);
        EXPECT_LE(field(name).getText().size(), 254U) << name;
    }
    fill("txfBirthdayField", "1990");
    tap("btnNext");
    paste("txfNicknameField1", megabyte);
    EXPECT_EQ(field("txfNicknameField1").getText().size(), 16U);
    // Letters leave the month empty, which the 4 typed next proves by being the field's whole
    // text. It needs no tap, as paste() has already put the field into editing.
    paste("txfMonthField1", megabyte);
    game->type("4");
    EXPECT_EQ(field("txfMonthField1").getText(), "4");
    fill("txfYearField1", "2021");
    tap("btnContinue");
    replies();
    // The pasted email, a row of m's without an @, gets past step 1 and is refused only when the
    // whole form is sent, which leads back to step 1.
    EXPECT_EQ(game->currentScene(), sceneNames::createAccount);
    EXPECT_EQ(shownError(), refusal("email"));
    expectNothingStored();
    EXPECT_THAT(game->takeCrashes(), IsEmpty());
}

} // namespace
} // namespace quillo::signUpTest
