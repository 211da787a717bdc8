/*
 * Sends the service wrong routes, oversized bodies, malformed JSON and broken HTTP, and expects it
 * to refuse or close without a server error and to go on answering. Other tests restart it on the
 * same folder, search its files and log for passwords and tokens, and give it options it cannot
 * start with. Requests go through the fixture's HTTP client where that can express them, while
 * exchangeRaw writes the ill-formed ones straight to a socket.
 */
#include "service_fixture.hpp"
#include "support/real_time.hpp"

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <random>
#include <regex>

namespace service_test {
namespace {

using namespace testing;
using namespace std::string_literals;
using nlohmann::json;

using RobustnessTest = ServiceTest;

/// Sends raw bytes on a connection of its own, and returns what came back until the server closed it.
std::string exchangeRaw(int port, const std::string& bytes) {
    const int connection = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // A receive that waits 20 s fails and so ends the loop below, which keeps a server that never
    // closes from hanging the test.
    const timeval timeout{20, 0};
    ::setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    std::string reply;
    // The write side is shut after sending, so a server that waits for the rest of a cut-off body
    // sees the end of input instead of waiting on.
    if (::connect(connection, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
        ::send(connection, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        ::shutdown(connection, SHUT_WR);
        char buffer[4096];
        // recv gives 0 when the server closes in order and -1 on a timeout or reset. Either ends
        // the loop, and what came before is kept.
        for (ssize_t got = 0; (got = ::recv(connection, buffer, sizeof buffer, 0)) > 0;)
            reply.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(connection);
    return reply;
}

std::string contentsOf(const std::filesystem::path& file) {
    // Binary mode and stream buffer iterators keep each byte, white space included, so a search of
    // the result sees the file just as it is stored.
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

TEST_F(RobustnessTest, AnswersEachRouteOrNotFound) {
    EXPECT_EQ(get("/online.json").body, (json{{"online", true}}));
    EXPECT_EQ(get("/splits.json?app=quillo").body,
              json::parse(R"([{"name": "parent_email_optional", "weights": {"required": 1, "optional": 1},
                              "winner": ""}])"));
    // An app without splits and a missing app both give an empty list, not an error.
    EXPECT_EQ(get("/splits.json?app=other").body, json::array());
    EXPECT_EQ(get("/splits.json").body, json::array());
    EXPECT_EQ(send("HEAD", "/online.json").status, 200);
    // These are near misses of real routes: no extension, a slash at the end, a method the path
    // does not take, ids that are not plain numbers. The twenty nines exceed the largest 64-bit
    // number, about 1.8e19, so that id has to be turned down rather than overflow into some other
    // one.
    for (const auto& [method, path] :
         std::vector<std::pair<std::string, std::string>>{{"GET", "/"},
                                                          {"GET", "/online"},
                                                          {"GET", "/online.json/"},
                                                          {"POST", "/online.json"},
                                                          {"DELETE", "/kids.json"},
                                                          {"GET", "/kids/1.json"},
                                                          {"PUT", "/kids/abc.json"},
                                                          {"PUT", "/kids/.json"},
                                                          {"PUT", "/kids/-1.json"},
                                                          {"PUT", "/kids/99999999999999999999.json"},
                                                          {"PATCH", "/kids/1.json"},
                                                          {"OPTIONS", "/kids.json"},
                                                          {"GET", "/" + std::string(5000, 'a') + ".json"}}) {
        const auto answer = send(method, path, "{}");
        // The path is cut to 40 characters so that the one of 5,000 does not flood the message.
        EXPECT_EQ(answer.status, 404) << method << " " << path.substr(0, 40);
        EXPECT_EQ(answer.body, (json{{"error", "not_found"}})) << method << " " << path.substr(0, 40);
    }
}

TEST_F(RobustnessTest, RefusesBodiesPastTheirLimit) {
    // 64 KiB is 65,536 bytes, so this body has 65,537.
    const std::string justTooLarge(64 * 1024 + 1, ' ');
    EXPECT_EQ(send("POST", "/parents.json", justTooLarge).status, 413);
    // Two spaces fewer and a brace more make exactly 65,536 bytes. The 400 instead of 413 shows
    // that the body was taken in and parsed, as it fails for its unfinished JSON and not for its
    // size.
    EXPECT_EQ(send("POST", "/parents.json", justTooLarge.substr(2) + "{").status, 400)
        << "at the limit, read";

    httplib::Client client("127.0.0.1", port());
    // Without a length the client sends chunks, so the service can find the excess only by
    // counting what arrives.
    const auto chunked = client.Post(
        "/kids.json",
        [](std::size_t offset, httplib::DataSink& sink) {
            const std::string chunk(16 * 1024, ' ');
            // The client calls this again and again with the bytes sent so far, so 64 chunks of 16
            // KiB, 1 MiB in all, go out before done() ends the body.
            if (offset < 1024 * 1024)
                sink.write(chunk.data(), chunk.size());
            else
                sink.done();
            return true;
        },
        "application/json");
    // A reply has to arrive even if the refusal comes while the client is still sending; without
    // one there would be nothing to dereference below.
    ASSERT_TRUE(chunked);
    EXPECT_EQ(chunked->status, 413) << "no length was declared";

    // Analytics may send much more at once.
    json large = json::array();
    // Fifty trails of 90 KiB make about 4.4 MiB, far past the 64 KiB of a sign-up yet within the
    // 16 MiB that this route takes.
    for (int number = 0; number < 50; ++number)
        large.push_back({{"event", "tap"}, {"trail", std::string(90 * 1024, 'x')}});
    EXPECT_EQ(post("/analytics.json", {{"analytics", large}}).status, 201);
    EXPECT_EQ(send("POST", "/analytics.json", std::string(16 * 1024 * 1024 + 1, ' ')).status, 413);
    EXPECT_EQ(get("/online.json").status, 200);
}

TEST_F(RobustnessTest, SurvivesGarbage) {
    // A fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 random(7);
    const auto randomBytes = [&](std::size_t size) {
        std::string bytes(size, '\0');
        for (char& byte : bytes)
            byte = static_cast<char>(random() & 0xff);
        return bytes;
    };
    // Fields for several routes stand in one object, so that a wrong value put in for one key
    // below sits among usable ones and is less likely to be hidden behind an earlier refusal.
    const json valid{{"name", "Ann"},
                     {"email", "ann@example.com"},
                     {"password", "tide"},
                     {"new_email", "bea@example.com"},
                     {"new_password", "x"},
                     {"reset_password_token", "ABCDEFGHJK"},
                     {"id", 1},
                     {"kid", json::object()},
                     {"nickname", "Bo"},
                     {"gender", "F"},
                     {"birth_year", 2026},
                     {"birth_month", 5},
                     {"kids", {kid("Bo")}},
                     {"analytics", {{{"event", "tap"}}}}};
    // These are printed with dump(), which throws on text that is not UTF-8, so broken UTF-8 is
    // left to the handwritten bodies. The last value has 32 levels and, inside the body's own
    // object, makes 33.
    const std::vector<json> wrongValues{42,
                                        -1,
                                        1e308,
                                        true,
                                        nullptr,
                                        json::array(),
                                        json::object(),
                                        json::array({1, "a"}),
                                        std::string(60000, 'x'),
                                        "\xc3\xa9\xe2\x82\xac",
                                        json::parse(std::string(32, '[') + std::string(32, ']'))};

    // These are written as text because the JSON library would not produce most of them. The s
    // suffix keeps the NUL byte in its body, where a plain literal converted to a string would
    // end.
    std::vector<std::string> bodies{
        "", "{", "}", "[", "null", "0", "\"text\"", "[]", "{\"a\":}", "{'a': 1}", "{\"a\": 1} x",
        "{\"name\": \"\xff\xfe\"}", "{\"name\": \"\\ud800\"}", "{\"name\": \"a\0b\"}"s, "\xef\xbb\xbf{}",
        std::string(100000, '['), std::string(33, '[') + std::string(33, ']'),
        "{\"a\":" + std::string(40, '{') + std::string(40, '}') + "}", "[" + std::string(60000, '1') + "]",
        "{\"analytics\": [" + std::string(30000, '[') + "]}",
        // Deep enough to exhaust the stack when printed, yet within the count of values.
        "{\"analytics\": [{\"a\": " + std::string(250000, '[') + std::string(250000, ']') + "}]}", "1e99999",
        "{\"kids\": [" + std::string(500, ' ') + "]}"};
    const std::string text = valid.dump();
    // Cutting at 0, 7, 14 and so on gives bodies broken off inside keys, strings and numbers, as
    // when a sender stops midway.
    for (std::size_t cut = 0; cut < text.size(); cut += 7)
        bodies.push_back(text.substr(0, cut));
    for (int round = 0; round < 40; ++round)
        bodies.push_back(randomBytes(random() % 3000));
    // One key at a time gets each wrong value: 14 keys by 11 values add 154 bodies.
    for (const auto& [key, value] : valid.items())
        for (const json& wrong : wrongValues) {
            // A fresh copy each time keeps one wrong value from carrying over into the next body.
            json body = valid;
            body[key] = wrong;
            bodies.push_back(body.dump());
        }

    const std::vector<std::pair<std::string, std::string>> routes{
        {"POST", "/parents.json"},         {"POST", "/parents/find_kid.json"},
        {"PUT", "/parents/1.json"},        {"POST", "/parents/password.json"},
        {"PUT", "/parents/password.json"}, {"POST", "/kids.json"},
        {"PUT", "/kids/1.json"},           {"POST", "/analytics.json"}};
    for (const auto& [method, path] : routes)
        for (const std::string& body : bodies) {
            const auto answer = send(method, path + as("ann@example.com", "tide"), body);
            // The status is 0 when no HTTP reply came, so the test stops here at the first body
            // that brings the service down, and names it.
            ASSERT_GT(answer.status, 0) << method << " " << path << " " << body.substr(0, 60);
            EXPECT_LT(answer.status, 500) << method << " " << path << " " << body.substr(0, 60);
            // A 204 has no body. Any other reply must be JSON, and as the fixture parses without
            // exceptions, text that is not shows up as a discarded value.
            if (answer.status != 204) {
                EXPECT_FALSE(answer.body.is_discarded() || answer.body.is_null()) << answer.text;
            }
        }

    for (int round = 0; round < 20; ++round) {
        // Percent-encoding carries the random bytes through the request line, which raw spaces and
        // control bytes would break.
        const auto query = httplib::detail::encode_query_param(randomBytes(random() % 300));
        std::string credentials = "?email=" + query;
        credentials.append("&password=").append(query);
        EXPECT_THAT(get("/kids.json" + credentials).status, AnyOf(401, 429)) << "wrong, or too many wrong";
        EXPECT_EQ(get("/splits.json?app=" + query).body, json::array());
    }

    // Here the HTTP itself is wrong: lengths that overflow or are negative, a chunk size that is
    // no number, a body shorter than declared, content that is not the gzip it claims to be, and
    // lines of 20,000 bytes.
    for (const std::string& raw :
         {std::string("GARBAGE\r\n\r\n"), randomBytes(5000) + "\r\n\r\n",
          std::string("POST /kids.json HTTP/1.1\r\nContent-Length: 99999999999999999999\r\n\r\n{}"),
          std::string("POST /kids.json HTTP/1.1\r\nContent-Length: -5\r\n\r\n{}"),
          std::string("POST /kids.json HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n"),
          std::string("POST /kids.json HTTP/1.1\r\nContent-Length: 50\r\n\r\n{\"nick"),
          std::string("POST /kids.json HTTP/1.1\r\nContent-Encoding: gzip\r\n"
                      "Content-Length: 4\r\n\r\nabcd"),
          std::string("POST /kids.json HTTP/1.1\r\nContent-Type: multipart/form-data; "
                      "boundary=x\r\nContent-Length: 9\r\n\r\n--x\r\n\r\n--"),
          "GET /" + std::string(20000, 'a') + " HTTP/1.1\r\n\r\n",
          "GET /online.json HTTP/1.1\r\nX: " + std::string(20000, 'a') + "\r\n\r\n"}) {
        const auto reply = exchangeRaw(port(), raw);
        // Closing without a word is accepted as well as a 4xx, but a success or a 5xx is not.
        EXPECT_THAT(reply, AnyOf(IsEmpty(), StartsWith("HTTP/1.1 4"))) << raw.substr(0, 60);
    }
    // The service must still read and still write after all this, hence a new parent as well as a
    // plain request.
    EXPECT_EQ(get("/online.json").status, 200);
    EXPECT_EQ(signUp("ann@example.com", "tide pool")["email"], "ann@example.com");
}

TEST_F(RobustnessTest, KeepsTheDataAcrossARestart) {
    const json made = signUp("ann@example.com", "tide pool", {kid("Bo"), kid("Cy")});
    post("/parents/password.json", {{"email", "ann@example.com"}});
    // The token is issued before the stop and used after the start, so it has to be stored and not
    // only held in memory.
    const auto token = tokenIn(mails().at(0));
    stop();
    start();
    const auto found = signIn("ann@example.com", "tide pool");
    EXPECT_EQ(found.body["id"], made["id"]);
    // Comparing the second child shows that the order of the children is kept along with their
    // ids.
    EXPECT_EQ(found.body["kids"][1]["id"], made["kids"][1]["id"]);
    const auto reset =
        put("/parents/password.json",
            {{"email", "ann@example.com"}, {"reset_password_token", token}, {"new_password", "sand"}});
    EXPECT_EQ(reset.status, 200) << reset.text;
    // Numbering must go on from the stored data; if it began again, the new parent could get the
    // first one's id.
    EXPECT_NE(signUp("bea@example.com", "sand")["id"], made["id"]);
}

TEST_F(RobustnessTest, KeepsPasswordsAndTokensOutOfItsFilesAndLog) {
    // Both passwords are unusual enough that finding one in a file means it was written there, not
    // that it matched by chance.
    const std::string password = "Tide-Pool-8814";
    const std::string newPassword = "Sand-Castle-2291";
    const auto id = signUp("ann@example.com", password, {kid("Bo")})["id"].dump();
    signIn("ann@example.com", password);
    post("/kids.json" + as("ann@example.com", password), kid("Cy"));
    put("/parents/" + id + ".json", {{"email", "ann@example.com"}, {"password", password}, {"name", "Ann"}});
    post("/parents/password.json", {{"email", "ann@example.com"}});
    const auto token = tokenIn(mails().at(0));
    // This is sent for its 422 in the log. The right token still works after it, so one wrong try
    // does not use the token up.
    put("/parents/password.json", {{"email", "ann@example.com"}, {"reset_password_token", "WRONGWRONG"}});
    EXPECT_EQ(
        put("/parents/password.json",
            {{"email", "ann@example.com"}, {"reset_password_token", token}, {"new_password", newPassword}})
            .status,
        200);
    EXPECT_EQ(get("/kids.json" + as("ann@example.com", newPassword)).status, 200);

    // The service is still running, so files that exist only while it is open are searched too.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder / "data")) {
        if (!entry.is_regular_file())
            continue;
        const auto contents = contentsOf(entry.path());
        EXPECT_THAT(contents, Not(HasSubstr(password))) << entry.path();
        EXPECT_THAT(contents, Not(HasSubstr(newPassword))) << entry.path();
        // A mail in the outbox has to carry the token, as that is how it reaches the parent.
        // Passwords get no such exception.
        if (entry.path().extension() != ".eml") {
            EXPECT_THAT(contents, Not(HasSubstr(token))) << entry.path();
        }
        // The mask leaves the group's three bits: a file of mode 0600 passes, while one of 0640
        // leaves 0040 and fails.
        EXPECT_EQ(entry.status().permissions() & std::filesystem::perms::group_all,
                  std::filesystem::perms::none);
    }

    // A request is logged once its reply is on its way.
    EXPECT_TRUE(support::eventually([&] { return logged().size() >= 8; }));
    const auto lines = logged();
    EXPECT_THAT(lines, Contains("GET /kids.json 200"));
    EXPECT_THAT(lines, Contains("PUT /parents/password.json 422"));
    // Sign-up, sign-in, new child, changed parent, token request, wrong token, right token and
    // list make eight requests. The wait above takes eight or more, so that a surplus line fails
    // here.
    EXPECT_THAT(lines, SizeIs(8));
    // The pattern has no room for a question mark, so a line such as "GET /kids.json?email=..."
    // fails, and with it any credentials from a query.
    for (const auto& line : lines)
        EXPECT_TRUE(std::regex_match(line, std::regex("(GET|POST|PUT|DELETE) /[a-z0-9_/]+\\.json [0-9]{3}")))
            << line;
}

TEST_F(RobustnessTest, RefusesToStartWithoutItsDataOrPort) {
    // A plain file can neither be the data folder nor have one made below it.
    folder.write("file", "not a folder");
    // The last three name a folder that can be made, so only the port or address can fail: a port
    // that the fixture's own service holds, an address this machine does not have, and an empty
    // one.
    const std::vector<service::ServiceOptions> impossible{
        {.data = folder / "file"},
        {.data = folder / "file/below"},
        {.data = ""},
        {.data = folder / "other", .port = port()},
        {.data = folder / "other", .address = "192.0.2.1"},
        {.data = folder / "other", .address = ""},
    };
    for (const auto& options : impossible)
        EXPECT_THROW(service::FamilyService{options}, std::runtime_error)
            << options.data << " " << options.port;

    // Missing folders on the way are made, and a slash at the end of the path does no harm.
    const service::FamilyService made({.data = folder / "new/deep/data/"});
    struct stat status {};
    ASSERT_EQ(::stat((folder / "new/deep/data").c_str(), &status), 0);
    // The mask drops the file type from the mode and leaves the permissions: everything for the
    // owner, nothing for others.
    EXPECT_EQ(status.st_mode & 0777, 0700);
    EXPECT_THAT(made.url(), MatchesRegex("http://127\\.0\\.0\\.1:[0-9]+"));
}

} // namespace
} // namespace service_test
