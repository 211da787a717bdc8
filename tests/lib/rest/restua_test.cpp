/*
 * Runs the REST client against a fake service and checks both directions: how a reply becomes a
 * result, and how a record and its parameters become a request. Requests go through one helper
 * that starts the call, checks that nothing is reported before the event loop runs, waits for the
 * replies and returns the results. The tests then look at those results, at the requests the
 * service received, or at the lines the logger printed.
 */
#include "lib/rest/restua.hpp"
#include "lib/utils/logger.hpp"
#include "support/driver.hpp"
#include "support/fake_service.hpp"

#include <gmock/gmock.h>

namespace {

using namespace quillo;
using namespace testing;
using nlohmann::json;

class RestuaTest : public Test {
protected:
    RestuaTest() {
        logger.initChannels(std::vector<std::string>{"network"});
        restua.defaultSite = service.url();
    }

    /// Sends one request and returns every result that came for it.
    std::vector<RestResult> exchange(const std::function<void(RestCallback)>& send) {
        // The callback holds a reference to this local list, so the replies must be awaited before
        // the function returns. A list, and not a single value, reveals a request that is answered
        // twice or not at all.
        std::vector<RestResult> results;
        send([&](const RestResult& result) { results.push_back(result); });
        EXPECT_THAT(results, IsEmpty()) << "A result came before the event loop ran";
        driver.awaitReplies();
        return results;
    }

    RestResult replyTo(int status, std::string body) {
        service.answer(status, std::move(body));
        const auto results = exchange([&](RestCallback done) { restua.all(kids, std::move(done)); });
        // An ASSERT macro cannot be used in a function that returns a value, so the check goes on
        // and the next line copes with an empty list.
        EXPECT_THAT(results, SizeIs(1));
        return results.empty() ? RestResult{} : results.front();
    }

    support::FakeService service;
    support::Driver driver;
    Logger logger{driver.system()};
    Restua restua{driver.engine().ports.http, driver.engine().scheduler, logger};
    Resource kids{.entityName = "kid"};
};

TEST_F(RestuaTest, EachReplyBecomesOneResult) {
    const json notAuthorized = {{"notAuthorized", "Not authorized"}};
    const json serverError = {{"serverError", "Server error"}};
    const json parseError = {{"parseError", "Error decoding json response"}};
    struct Case {
        int status;
        std::string body;
        bool success;
        json data;
    };
    // With 200 or 201 the body must be a json object or array: an empty body, a bare number, a
    // cut-off array, invalid UTF-8 and 5000 nested brackets are all parse errors. 204 succeeds
    // without a body. 202 and 422 fail but keep their own data with camel-cased keys, while 401,
    // 500, 503, 504 and 418 get a fixed message in its place.
    const std::vector<Case> cases{
        {200, R"([{"birth_year": 2020}, {}, {}])", true, json::parse(R"([{"birthYear": 2020}, {}, {}])")},
        {201, R"({"newly_created": true})", true, {{"newlyCreated", true}}},
        {200, "", false, parseError},
        {200, "12", false, parseError},
        {200, "[1, 2", false, parseError},
        {200, "{\"name\": \"\xff\"}", false, parseError},
        {200, std::string(5000, '[') + std::string(5000, ']'), false, parseError},
        {202, R"({"queued": 1})", false, {{"queued", 1}}},
        {422,
         R"({"email_taken": ["has already been taken"]})",
         false,
         {{"emailTaken", {"has already been taken"}}}},
        {204, "", true, json::object()},
        {401, R"({"error": "not_authorized"})", false, notAuthorized},
        {500, "", false, serverError},
        {504, "", false, serverError},
        {503, "", false, {{"serviceUnavailable", "Service unavailable"}}},
        {418, "{}", false, {{"unknownError", "Unknown error"}}},
    };
    for (const Case& c : cases) {
        // Cuts the body to 40 characters, as one case is 10,000 characters long and would fill the
        // failure message.
        SCOPED_TRACE(std::to_string(c.status) + " " + c.body.substr(0, 40));
        const RestResult result = replyTo(c.status, c.body);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.success, c.success);
        EXPECT_EQ(result.data, c.data);
    }
}

TEST_F(RestuaTest, AFailedExchangeIsANetworkError) {
    const json networkError = {{"networkError", "Network error!"}};
    std::string closedPort;
    {
        // The service lives only inside this block, so its port is closed by the time the URL is
        // used.
        const support::FakeService gone;
        closedPort = gone.url();
    }
    // A port nobody listens on, a word that is no URL, and a URL with a line break must each still
    // end in exactly one result, or the caller would wait forever.
    const std::vector<std::string> sites{closedPort, "builtin", "http://127.0.0.1:1/\r\nX: y"};
    for (const std::string& site : sites) {
        restua.defaultSite = site;
        const auto results = exchange([&](RestCallback done) { restua.all(kids, std::move(done)); });
        ASSERT_THAT(results, SizeIs(1)) << site;
        EXPECT_FALSE(results[0].success);
        EXPECT_EQ(results[0].data, networkError);
    }

    restua.defaultSite = service.url();
    // The reply is 9 MiB of blanks with status 200. Decoding it would give a parse error, so the
    // network error shows that it is given up for its size before that.
    service.answer([](const auto&) { return support::FakeService::Reply{200, std::string(9 << 20, ' ')}; });
    const auto flood = exchange([&](RestCallback done) { restua.all(kids, std::move(done)); });
    ASSERT_THAT(flood, SizeIs(1));
    EXPECT_EQ(flood[0].data, networkError);
}

TEST_F(RestuaTest, SendsSnakeCasedBodiesAndEscapedQueries) {
    // The id 7 serves twice: it names the record in the path and also stays in the body. Key names
    // are converted at every depth, as the nested birthYear shows.
    const json record = {{"id", 7}, {"resetPasswordToken", "t"}, {"kids", {{{"birthYear", 2020}}}}};
    exchange([&](RestCallback done) {
        restua.updateParams(kids, record, {{"e mail", "a&b"}}, std::move(done));
    });
    exchange([&](RestCallback done) { restua.allParams(kids, {}, std::move(done)); });
    // The slash in the id is escaped to %2F, so that it stays one segment of the path.
    exchange([&](RestCallback done) { restua.remove(kids, {{"id", "a/b"}}, std::move(done)); });

    const auto requests = service.requests();
    ASSERT_THAT(requests, SizeIs(3));
    EXPECT_EQ(requests[0].method, "PUT");
    EXPECT_EQ(requests[0].target, "/kids/7.json?e%20mail=a%26b");
    EXPECT_EQ(requests[0].contentType, "application/json");
    EXPECT_EQ(json::parse(requests[0].body),
              json::parse(R"({"id": 7, "reset_password_token": "t", "kids": [{"birth_year": 2020}]})"));
    EXPECT_EQ(requests[1].target, "/kids.json");
    EXPECT_EQ(requests[2].method, "DELETE");
    EXPECT_EQ(requests[2].target, "/kids/a%2Fb.json");
    EXPECT_THAT(requests[2].body, IsEmpty());
}

TEST_F(RestuaTest, PasswordsTravelWholeButAreMaskedInTheLog) {
    // The passwords sit in every place a request can carry them here: a plain key, a key that
    // merely ends in the word, a nested object, and the query of a POST and of a GET. Their common
    // beginning lets one search over the log find any of them.
    exchange([&](RestCallback done) {
        restua.saveParams(
            kids, {{"password", "Sesame1"}, {"newPassword", "Sesame2"}, {"kid", {{"password", "Sesame3"}}}},
            {{"email", "a@b.org"}, {"password", "Sesame4"}}, std::move(done));
    });
    exchange([&](RestCallback done) { restua.allParams(kids, {{"password", "Sesame5"}}, std::move(done)); });

    const auto requests = service.requests();
    ASSERT_THAT(requests, SizeIs(2));
    EXPECT_THAT(requests[0].body, AllOf(HasSubstr("Sesame1"), HasSubstr("Sesame2"), HasSubstr("Sesame3")));
    EXPECT_THAT(requests[0].target, HasSubstr("password=Sesame4"));
    EXPECT_THAT(requests[1].target, HasSubstr("password=Sesame5"));

    const auto& printed = driver.system().printed;
    EXPECT_THAT(printed, Contains(HasSubstr("Restua:post")));
    // Only the password is masked; the e-mail stays readable in its escaped form.
    EXPECT_THAT(printed, Contains(HasSubstr("email=a%40b.org&password=********")));
    EXPECT_THAT(printed, Each(Not(HasSubstr("Sesame"))));
}

} // namespace
