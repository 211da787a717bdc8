/*
 * Sends sign-up, sign-in, kid and password requests from the app's REST models to a real
 * service::FamilyService and checks the replies. The fixture starts the service on a temporary
 * folder, points the game's hosts at its URL and starts the app. Tests then send each request
 * through await, which turns a callback into a returned RestResult. Later steps work on accounts
 * that earlier ones saved, so their order matters within a test.
 */
#include "lib/rest/family_records.hpp"
#include "lib/rest/parent_model.hpp"
#include "service/family_service.hpp"
#include "support/game.hpp"

#include <gmock/gmock.h>

#include <regex>

namespace quillo {
namespace {

using namespace support;
using namespace testing;
using nlohmann::json;

/// The whole app against the family service that it carries, over real HTTP on loopback.
class FamilyService : public Test {
protected:
    // Analytics goes to the same loopback server as the REST calls. Replies to whatever the start
    // sends are awaited here, so that they don't arrive in the middle of a test.
    FamilyService() {
        Settings settings;
        settings.remoteHost = settings.analyticsHost = service.url();
        game = std::make_unique<Game>(settings);
        game->app.start();
        game->awaitReplies();
    }

    // The callback writes to a local by reference, so the reply has to arrive within awaitReplies.
    // Without one the expectation fails, and the test goes on with a default RestResult.
    RestResult await(const std::function<void(RestCallback)>& send) {
        std::optional<RestResult> result;
        send([&](const RestResult& reply) { result = reply; });
        game->awaitReplies();
        EXPECT_TRUE(result);
        return result.value_or(RestResult{});
    }

    ParentModel parents() { return ParentModel(game->app.appDelegate.restua); }

    static Kid child(const std::string& nickname, int year) {
        return {.nickname = nickname, .gender = Gender::female, .birthYear = year, .birthMonth = 4};
    }

    Parent family() const {
        return {.name = "Robin",
                .email = "robin@example.org",
                .password = "Sesame1",
                .kids = std::vector{child("Mo", 2021), child("Lu", 2022)},
                .referralChannel = "Other",
                .locale = "en_US",
                .app = "quillo"};
    }

    // The data column holds each event as JSON text. An event without an action adds an empty
    // string rather than throwing.
    std::vector<std::string> queuedActions() {
        std::vector<std::string> actions;
        for (const auto& row : game->app.appDelegate.analytics.analyticsDB().orm().selectAll({.order = "id"}))
            for (const auto& [name, value] : row)
                if (name == "data")
                    actions.push_back(json::parse(std::get<std::string>(value)).value("action", ""));
        return actions;
    }

    // The order counts: the service needs the folder's path and the game needs the service's URL.
    // Destruction runs the other way, so the app goes before its server and the server before its
    // files.
    TempFolder data;
    service::FamilyService service{{.data = data.path()}};
    std::unique_ptr<Game> game;
};

TEST_F(FamilyService, AFamilySignsUpAndSignsInAgain) {
    const RestResult created = await([&](RestCallback done) { parents().save(family(), done); });
    ASSERT_TRUE(created.success) << created.data;
    Parent reply = parentFromJson(created.data);
    EXPECT_TRUE(reply.newlyCreated);
    ASSERT_TRUE(reply.kids);
    EXPECT_THAT(*reply.kids, Each(Field(&Kid::newlyCreated, true)));
    EXPECT_EQ(reply.kids->at(1).birthYear, 2022);

    reply.password = "Sesame1";
    game->app.appDelegate.appCredentials.setActiveParent(reply, "Other");
    EXPECT_THAT(queuedActions(), IsSupersetOf({"parent_create", "kid_create"}));
    // Lu is at index 1 of reply.kids, so the 2 is not a zero-based index into that list.
    EXPECT_EQ(game->app.appDelegate.appCredentials.getKid(2)->nickname, "Lu");

    const RestResult again = await([&](RestCallback done) { parents().save(family(), done); });
    EXPECT_EQ(again.status, 422);
    EXPECT_TRUE(again.data.contains("emailTaken")) << again.data;

    // Differs from the saved password in the case of its first letter alone, so the comparison
    // must heed case.
    const RestResult wrong = await([&](RestCallback done) {
        parents().signIn({.email = "robin@example.org", .password = "sesame1"}, done);
    });
    EXPECT_EQ(wrong.status, 401);
    EXPECT_FALSE(wrong.success);

    const RestResult signedIn = await([&](RestCallback done) {
        parents().signIn({.email = "robin@example.org", .password = "Sesame1"}, done);
    });
    ASSERT_TRUE(signedIn.success);
    EXPECT_THAT(kidsFromJson(signedIn.data["kids"]), SizeIs(2));

    const Parent stored = game->app.appDelegate.appCredentials.getActiveParent();
    const RestResult listed = await([&](RestCallback done) { parents().findKids(stored, done); });
    ASSERT_TRUE(listed.success);
    const auto kids = kidsFromJson(listed.data);
    ASSERT_THAT(kids, SizeIs(2));
    EXPECT_EQ(kids[0].nickname, "Mo");

    const RestResult removed = await([&](RestCallback done) { parents().deleteKid(stored, kids[0], done); });
    EXPECT_EQ(removed.status, 204);
    EXPECT_TRUE(removed.success);
}

TEST_F(FamilyService, AChildWithoutAccountJoinsTheFamilyThatIsMadeLater) {
    const RestResult made = await(
        [&](RestCallback done) { KidModel(game->app.appDelegate.restua).save(child("Pip", 2020), done); });
    ASSERT_TRUE(made.success) << made.data;
    const Kid pip = kidFromJson(made.data);
    EXPECT_TRUE(pip.newlyCreated);

    Parent parent = family();
    // Pip carries the id from the first reply, by which the checks below recognise the same child.
    // The copy sent still says newlyCreated, so the false expected at the end must come from the
    // new reply.
    parent.kids = std::vector{pip};
    parent.referralChannel = "parentCorner";
    const RestResult created = await([&](RestCallback done) { parents().save(parent, done); });
    ASSERT_TRUE(created.success) << created.data;
    const Parent reply = parentFromJson(created.data);
    ASSERT_THAT(*reply.kids, SizeIs(1));
    EXPECT_EQ(reply.kids->at(0).id, pip.id);
    EXPECT_FALSE(reply.kids->at(0).newlyCreated) << "adopted, not made";
}

TEST_F(FamilyService, APasswordIsResetWithTheMailedCode) {
    await([&](RestCallback done) { parents().save(family(), done); });
    const RestResult unknown =
        await([&](RestCallback done) { parents().resetPassword({.email = "nobody@example.org"}, done); });
    EXPECT_EQ(unknown.status, 422);
    const RestResult asked =
        await([&](RestCallback done) { parents().resetPassword({.email = "robin@example.org"}, done); });
    ASSERT_TRUE(asked.success) << asked.data;

    std::string mail;
    // Each file overwrites the last and the iterator promises no order, so this counts on a single
    // mail in the outbox. With no mail the text stays empty and the search below fails.
    for (const auto& file : std::filesystem::directory_iterator(data / "outbox"))
        mail = data.read(file.path().lexically_relative(data.path()));
    // The match holds iterators into mail, so mail must stay unchanged while found is in use. A
    // code is ten characters without I, O, 0 or 1, bounded so that part of a longer word doesn't
    // count.
    std::smatch found;
    ASSERT_TRUE(std::regex_search(mail, found, std::regex(R"(\b[A-HJ-NP-Z2-9]{10}\b)"))) << mail;

    const auto reset = [&](const std::string& token) {
        return await([&](RestCallback done) {
            parents().updatePassword(
                {.email = "robin@example.org", .resetPasswordToken = token, .newPassword = "Shells2"}, done);
        });
    };
    // This has ten characters too, but its O is outside the pattern above, so it can't equal the
    // mailed code by chance. The success that follows shows that a wrong try doesn't use up the
    // real code.
    EXPECT_EQ(reset("WRONGCODE9").status, 422);
    EXPECT_TRUE(reset(found.str()).success);
    EXPECT_EQ(reset(found.str()).status, 422) << "a code works once";
    EXPECT_TRUE(await([&](RestCallback done) {
                    parents().signIn({.email = "robin@example.org", .password = "Shells2"}, done);
                }).success);
    EXPECT_THAT(game->system().printed, Each(Not(HasSubstr("Shells2"))));
}

} // namespace
} // namespace quillo
