/*
 * Checks how the service keeps families: signing up and in, adding, changing and removing
 * children, and changing a parent's own record. Most tests make a parent with signUp and then add
 * the result of as() to a path to act as that parent. The answers follow a pattern: 422 with the
 * refused fields as keys for bad data, 401 for wrong credentials and 404 for a child that is not
 * the parent's. After a refusal, several tests read the data back or repeat the request properly
 * to show that nothing had changed.
 */
#include "service_fixture.hpp"

namespace service_test {
namespace {

using namespace testing;
using nlohmann::json;

using FamilyTest = ServiceTest;

TEST_F(FamilyTest, SignUpMakesTheFamilyAndSignInFindsIt) {
    // The second child is written out by hand to send what kid() is not used for here: a padded
    // nickname, and the year and month as text. The answer must hold the trimmed name and real
    // numbers.
    const json made =
        signUp(" Ann@Example.COM ", "tide pool",
               {kid("Bo", "F", 2026, 3),
                {{"nickname", " Cy "}, {"gender", "M"}, {"birth_year", "2027"}, {"birth_month", "11"}}});
    ASSERT_TRUE(made["id"].is_number_integer());
    // The name keeps its capitals and the double space inside, and loses just the space at its
    // end. The e-mail is also put in small letters, which lets the sign-in below use other
    // capitals.
    EXPECT_EQ(made["name"], "Parent of  Ann@Example.COM");
    EXPECT_EQ(made["email"], "ann@example.com");
    EXPECT_EQ(made["newly_created"], true);
    ASSERT_THAT(made["kids"], SizeIs(2));
    EXPECT_NE(made["kids"][0]["id"], made["kids"][1]["id"]);
    for (const auto& child : made["kids"]) {
        EXPECT_TRUE(child["id"].is_number_integer());
        EXPECT_EQ(child["newly_created"], true);
    }
    // Compares the whole object, so a missing or an extra field fails the test as well. The
    // children come back in the order they were sent.
    EXPECT_EQ(made["kids"][1], (json{{"id", made["kids"][1]["id"]},
                                     {"nickname", "Cy"},
                                     {"gender", "M"},
                                     {"birth_year", 2027},
                                     {"birth_month", 11},
                                     {"newly_created", true}}));

    const auto found = signIn("ANN@example.com ", "tide pool");
    ASSERT_EQ(found.status, 200) << found.text;
    EXPECT_EQ(found.body["id"], made["id"]);
    EXPECT_EQ(found.body["email"], "ann@example.com");
    ASSERT_THAT(found.body["kids"], SizeIs(2));
    EXPECT_EQ(found.body["kids"][0]["nickname"], "Bo");
    // The mark belongs to the answer that made the record; a later sign-in does not repeat it.
    EXPECT_FALSE(found.body["kids"][0].contains("newly_created"));
    EXPECT_EQ(get("/kids.json" + as("ann@example.com", "tide pool")).body, found.body["kids"]);
}

TEST_F(FamilyTest, SignInRefusesWrongCredentials) {
    signUp("ann@example.com", "tide pool");
    // A password cut short, one with another capital, an empty one, an unknown address and nothing
    // at all must get the same answer, so it does not tell whether an address has an account.
    const std::vector<std::pair<std::string, std::string>> wrong{{"ann@example.com", "tide poo"},
                                                                 {"ann@example.com", "Tide pool"},
                                                                 {"ann@example.com", ""},
                                                                 {"bea@example.com", "tide pool"},
                                                                 {"", ""}};
    for (const auto& [email, password] : wrong) {
        const auto answer = signIn(email, password);
        EXPECT_EQ(answer.status, 401) << email << " " << password;
        EXPECT_EQ(answer.body, (json{{"error", "not_authorized"}}));
        EXPECT_EQ(get("/kids.json" + as(email, password)).status, 401);
    }
    // Values of the wrong type count as wrong credentials, not as refused fields, so this is 401
    // and not 422.
    EXPECT_EQ(post("/parents/find_kid.json", {{"email", 1}, {"password", {"tide pool"}}}).status, 401);
}

TEST_F(FamilyTest, SignUpNamesEachRefusedField) {
    // This family serves two of the cases: its e-mail is already taken, and its child may not be
    // claimed by another parent.
    const json others = signUp("bea@example.com", "sand", {kid("Dot")});
    const json base{
        {"name", "Ann"}, {"email", "ann@example.com"}, {"password", "tide pool"}, {"kids", json::array()}};
    // 243 letters and the 12 characters of the domain part make 255. The address is otherwise well
    // formed, so its length is what gets it refused.
    const std::string longEmail = std::string(243, 'a') + "@example.com";
    const struct {
        json change;
        // Listed alphabetically, because nlohmann::json keeps the keys of an object sorted.
        std::vector<std::string> keys;
    } cases[] = {
        {{{"name", "  "}}, {"name"}},
        {{{"name", nullptr}}, {"name"}},
        {{{"name", 42}}, {"name"}},
        {{{"name", std::string(101, 'n')}}, {"name"}},
        {{{"name", "Ann\nBo"}}, {"name"}},
        {{{"email", ""}}, {"email"}},
        {{{"email", "ann"}}, {"email"}},
        {{{"email", "ann@example"}}, {"email"}},
        {{{"email", "@example.com"}}, {"email"}},
        {{{"email", "ann@.com"}}, {"email"}},
        {{{"email", "ann@example."}}, {"email"}},
        {{{"email", "an n@example.com"}}, {"email"}},
        {{{"email", "ann@bo@example.com"}}, {"email"}},
        {{{"email", longEmail}}, {"email"}},
        {{{"email", " BEA@example.com"}}, {"email_taken"}},
        {{{"password", ""}}, {"password"}},
        {{{"kids", json::array({kid("A"), kid("B"), kid("C"), kid("D")})}}, {"kids"}},
        {{{"kids", json::array({kid("A", "X")})}}, {"kids"}},
        {{{"kids", json::array({kid("A"), 7})}}, {"kids"}},
        {{{"kids", "Bo"}}, {"kids"}},
        {{{"kids", json::array({{{"id", 999},
                                 {"nickname", "A"},
                                 {"gender", "F"},
                                 {"birth_year", 2026},
                                 {"birth_month", 1}}})}},
         {"kids"}},
        {{{"kids", json::array({{{"id", others["kids"][0]["id"]},
                                 {"nickname", "Dot"},
                                 {"gender", "F"},
                                 {"birth_year", 2026},
                                 {"birth_month", 5}}})}},
         {"kids"}},
        {{{"name", ""}, {"email", nullptr}, {"password", nullptr}}, {"email", "name", "password"}},
    };
    for (const auto& refused : cases) {
        json body = base;
        // A merge patch removes a key whose new value is null, so the cases with nullptr send a
        // body without that field. Other values, arrays included, replace the old ones whole.
        body.merge_patch(refused.change);
        const auto answer = post("/parents.json", body);
        EXPECT_EQ(answer.status, 422) << body.dump();
        EXPECT_EQ(keysOf(answer.body), refused.keys) << answer.text;
        // The shape is the same for each refused field: its key holds a list of at least one
        // message, and the messages are text.
        for (const auto& [key, messages] : answer.body.items()) {
            ASSERT_TRUE(messages.is_array()) << answer.text;
            EXPECT_THAT(messages, Not(IsEmpty()));
            for (const auto& message : messages)
                EXPECT_TRUE(message.is_string()) << answer.text;
        }
    }
    // A refused sign-up leaves nothing behind, not even a parent whose children were refused.
    EXPECT_EQ(signIn("ann@example.com", "tide pool").status, 401);
    // Works only if the e-mail is still free, which it would not be had a refused sign-up kept its
    // parent.
    EXPECT_THAT(signUp("ann@example.com", "tide pool", {kid("Eve")})["kids"], SizeIs(1));
    // The case that claimed this family's child must not have moved it.
    EXPECT_THAT(get("/kids.json" + as("bea@example.com", "sand")).body, SizeIs(1));
}

TEST_F(FamilyTest, SignUpAdoptsAChildMadeWithoutAnAccount) {
    // Sent without credentials, so the child is made but belongs to no parent yet.
    const auto early = post("/kids.json", kid("Bo", "M", 2025, 9));
    ASSERT_EQ(early.status, 201) << early.text;
    EXPECT_EQ(early.body["newly_created"], true);

    // The month differs from the 9 first sent, to show that adopting a child also takes over the
    // new values. The id is what marks the child as an existing one.
    json adopted = kid("Bo", "M", 2025, 10);
    adopted["id"] = early.body["id"];
    const json made = signUp("ann@example.com", "tide pool", {kid("Cy"), adopted});
    ASSERT_THAT(made["kids"], SizeIs(2));
    EXPECT_EQ(made["kids"][0]["newly_created"], true);
    // There is no newly_created here, unlike for the child before it, because this record already
    // existed.
    EXPECT_EQ(made["kids"][1], (json{{"id", early.body["id"]},
                                     {"nickname", "Bo"},
                                     {"gender", "M"},
                                     {"birth_year", 2025},
                                     {"birth_month", 10}}));

    const auto family = get("/kids.json" + as("ann@example.com", "tide pool"));
    ASSERT_THAT(family.body, SizeIs(2));
    // The sign-up listed this child second, but its record is the older one, so it comes first
    // here.
    EXPECT_EQ(family.body[0]["id"], early.body["id"]) << "in the order the records were made";

    // Now it has an account, no one else can take it.
    const auto again =
        post("/parents.json",
             {{"name", "Bea"}, {"email", "bea@example.com"}, {"password", "sand"}, {"kids", {adopted}}});
    EXPECT_EQ(again.status, 422);
    EXPECT_EQ(keysOf(again.body), std::vector<std::string>{"kids"});
    // A child that belongs to no one may still not be listed twice in one sign-up.
    json twice = kid("Dee");
    twice["id"] = post("/kids.json", kid("Dee")).body["id"];
    EXPECT_EQ(
        post("/parents.json",
             {{"name", "Cat"}, {"email", "cat@example.com"}, {"password", "sand"}, {"kids", {twice, twice}}})
            .status,
        422);
}

TEST_F(FamilyTest, AFamilyHasAtMostThreeChildren) {
    signUp("ann@example.com", "tide pool", {kid("Bo")});
    const auto ann = as("ann@example.com", "tide pool");
    // One child came with the sign-up, so this one and the next fill the family to three.
    const auto second = post("/kids.json" + ann, kid("Cy", "M"));
    EXPECT_EQ(second.status, 201);
    EXPECT_EQ(second.body["newly_created"], true);
    EXPECT_EQ(post("/kids.json" + ann, kid("Dee")).status, 201);

    const auto fourth = post("/kids.json" + ann, kid("Eve"));
    EXPECT_EQ(fourth.status, 422);
    EXPECT_EQ(fourth.body, (json{{"kids", {"can't be more than three"}}}));
    const auto family = get("/kids.json" + ann).body;
    ASSERT_THAT(family, SizeIs(3));
    EXPECT_EQ(family[1]["id"], second.body["id"]);

    const auto removed = remove("/kids/" + family[0]["id"].dump() + ".json" + ann);
    EXPECT_EQ(removed.status, 204);
    EXPECT_EQ(removed.text, "");
    // The limit counts the children there are now, so removing one makes room. The list was Bo,
    // Cy, Dee; without the first and with the new one it is Cy, Dee, Eve, which puts Eve at index
    // 2.
    EXPECT_EQ(post("/kids.json" + ann, kid("Eve")).status, 201);
    EXPECT_EQ(get("/kids.json" + ann).body[2]["nickname"], "Eve");
}

TEST_F(FamilyTest, AParentReachesOnlyTheirOwnChildren) {
    const auto annKid = signUp("ann@example.com", "tide pool", {kid("Bo")})["kids"][0];
    signUp("bea@example.com", "sand", {kid("Cy")});
    const auto ann = as("ann@example.com", "tide pool");
    const auto bea = as("bea@example.com", "sand");
    const auto path = "/kids/" + annKid["id"].dump() + ".json";

    // Sends two fields of the record. The gender and the year must stay as they were, and the
    // month sent as text must come back as the number 7.
    const auto changed = put(path + ann, {{"nickname", "Bobo"}, {"birth_month", "7"}});
    EXPECT_EQ(changed.status, 200) << changed.text;
    EXPECT_EQ(changed.body, (json{{"id", annKid["id"]},
                                  {"nickname", "Bobo"},
                                  {"gender", "F"},
                                  {"birth_year", 2026},
                                  {"birth_month", 7}}));
    EXPECT_EQ(get("/kids.json" + ann).body, json::array({changed.body}));
    EXPECT_EQ(put(path + ann, {{"gender", "X"}}).body, (json{{"gender", {"is invalid"}}}));

    // Another family's child gets the same 404 as the unused id below, so the answer does not tell
    // that the child exists.
    EXPECT_EQ(put(path + bea, kid("Mine")).status, 404);
    EXPECT_EQ(remove(path + bea).status, 404);
    EXPECT_EQ(put("/kids/99999.json" + ann, kid("None")).status, 404);
    // Being signed in gives no hold on a child without an account either.
    const auto orphan = post("/kids.json", kid("Orphan")).body["id"].dump();
    EXPECT_EQ(remove("/kids/" + orphan + ".json" + ann).status, 404);
    const auto beaKids = get("/kids.json" + bea).body;
    ASSERT_THAT(beaKids, SizeIs(1));
    EXPECT_EQ(beaKids[0]["nickname"], "Cy");

    const auto wrong = as("ann@example.com", "sand");
    EXPECT_EQ(get("/kids.json" + wrong).status, 401);
    // Without credentials this request would make a child that belongs to no one. Credentials that
    // are wrong, or an e-mail without a password as on the next line, must be refused and not
    // treated as none.
    EXPECT_EQ(post("/kids.json" + wrong, kid("Eve")).status, 401);
    EXPECT_EQ(post("/kids.json?email=ann%40example.com", kid("Eve")).status, 401);
    EXPECT_EQ(put(path + wrong, kid("Eve")).status, 401);
    EXPECT_EQ(remove(path + wrong).status, 401);
    // Succeeds the first time, which shows that the refused removals above left the child in
    // place.
    EXPECT_EQ(remove(path + ann).status, 204);
    EXPECT_EQ(remove(path + ann).status, 404);
    EXPECT_THAT(get("/kids.json" + ann).body, IsEmpty());
}

TEST_F(FamilyTest, ChildRecordsAreChecked) {
    // A nickname may take 100 bytes, not 100 characters. In UTF-8 the é takes two, so with 98
    // letters it makes 100 and passes, and with 99 it makes 101 and is refused.
    const struct {
        // Numbers may come as text with spaces around them or as 2.0, since both stand for a whole
        // number. 2.5, true, a list and 1e300 do not pass. At the test's clock the years run from
        // 1830 to 2030, both included.
        json record;
        std::vector<std::string> refused; ///< Empty for accepted.
    } cases[] = {
        {kid("Bo", "M", 2030, 12), {}},
        {kid("Bo", "F", 1830, 1), {}},
        {{{"nickname", "Bo"}, {"gender", "F"}, {"birth_year", " 2029 "}, {"birth_month", 2.0}}, {}},
        {kid(std::string(100, 'b')), {}},
        {kid("é" + std::string(98, 'b')), {}},
        {kid("é" + std::string(99, 'b')), {"nickname"}},
        {kid(""), {"nickname"}},
        {kid(" \t "), {"nickname"}},
        {kid("Bo\x7f"), {"nickname"}},
        {kid("Bo", "f"), {"gender"}},
        {kid("Bo", "X"), {"gender"}},
        {kid("Bo", "F", 2031), {"birth_year"}},
        {kid("Bo", "F", 1829), {"birth_year"}},
        {kid("Bo", "F", 2026, 0), {"birth_month"}},
        {kid("Bo", "F", 2026, 13), {"birth_month"}},
        {{{"nickname", "Bo"}, {"gender", "F"}, {"birth_year", "20x6"}, {"birth_month", 2.5}},
         {"birth_month", "birth_year"}},
        {{{"nickname", "Bo"}, {"gender", "F"}, {"birth_year", true}, {"birth_month", {5}}},
         {"birth_month", "birth_year"}},
        {{{"nickname", 5}, {"gender", 70}, {"birth_year", 1e300}, {"birth_month", "-1"}},
         {"birth_month", "birth_year", "gender", "nickname"}},
        {json::object(), {"birth_month", "birth_year", "gender", "nickname"}},
    };
    for (const auto& checked : cases) {
        const auto answer = post("/kids.json", checked.record);
        if (checked.refused.empty()) {
            EXPECT_EQ(answer.status, 201) << checked.record.dump() << " " << answer.text;
            // Holds for the record with " 2029 " and 2.0 too, so the service answers with integers
            // whatever form it was sent.
            EXPECT_TRUE(answer.body["birth_year"].is_number_integer());
            EXPECT_TRUE(answer.body["birth_month"].is_number_integer());
        } else {
            EXPECT_EQ(answer.status, 422) << checked.record.dump();
            EXPECT_EQ(keysOf(answer.body), checked.refused) << checked.record.dump() << " " << answer.text;
        }
    }
    // The years follow the clock.
    turnClock(std::chrono::hours(24 * 366));
    // 366 days reach the next year even from the first day of a leap year. Both ends of the range
    // move with it: 2031 is now accepted, and 1830, accepted above, is refused.
    EXPECT_EQ(post("/kids.json", kid("Bo", "M", 2031, 1)).status, 201);
    EXPECT_EQ(post("/kids.json", kid("Bo", "M", 1830, 1)).status, 422);
}

TEST_F(FamilyTest, AParentChangesTheirNameAndEmail) {
    const auto id = signUp("ann@example.com", "tide pool")["id"];
    signUp("bea@example.com", "sand");
    const auto path = "/parents/" + id.dump() + ".json";
    const json ann{{"id", id}, {"name", "Ann"}, {"email", "ann@example.com"}, {"password", "tide pool"}};

    json change = ann;
    // An empty new e-mail means that the address stays as it is; it is not refused as a malformed
    // one.
    change["new_email"] = "";
    EXPECT_EQ(put(path, change).body, (json{{"id", id}, {"name", "Ann"}, {"email", "ann@example.com"}}));

    const struct {
        json change;
        std::vector<std::string> refused;
    } refusals[] = {
        {{{"new_email", "Bea@Example.com"}}, {"email_taken"}},
        {{{"new_email", "ann.example.com"}}, {"new_email"}},
        {{{"new_email", 5}}, {"new_email"}},
        {{{"name", " "}, {"new_email", "x@"}}, {"name", "new_email"}},
    };
    for (const auto& refused : refusals) {
        // Starts again from the valid record, so a change from one case does not leak into the
        // next.
        change = ann;
        change.merge_patch(refused.change);
        const auto answer = put(path, change);
        EXPECT_EQ(answer.status, 422) << change.dump();
        EXPECT_EQ(keysOf(answer.body), refused.refused) << answer.text;
    }

    change = ann;
    change["password"] = "sand";
    EXPECT_EQ(put(path, change).status, 401);
    change = ann;
    // These credentials are right in themselves, but the path and the id name another parent's
    // record.
    change["email"] = "bea@example.com";
    change["password"] = "sand";
    EXPECT_EQ(put(path, change).status, 401) << "Bea's credentials, Ann's record";

    change = ann;
    change["name"] = " Ann Lee ";
    change["new_email"] = " Ann.Lee@Example.com";
    const auto changed = put(path, change);
    EXPECT_EQ(changed.status, 200) << changed.text;
    EXPECT_EQ(changed.body, (json{{"id", id}, {"name", "Ann Lee"}, {"email", "ann.lee@example.com"}}));
    // The old address stops working at once, while the password carries over to the new one.
    EXPECT_EQ(signIn("ann@example.com", "tide pool").status, 401);
    EXPECT_EQ(signIn("ann.lee@example.com", "tide pool").body["name"], "Ann Lee");
    EXPECT_EQ(
        post("/parents.json", {{"name", "Ann"}, {"email", "ann@example.com"}, {"password", "x"}}).status, 201)
        << "the old e-mail is free again";
}

} // namespace
} // namespace service_test
