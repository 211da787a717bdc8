/*
 * Tests the HTTP client against real servers on loopback. The fixture's server echoes requests,
 * stalls, or sends too large a reply, and records what it saw on its own threads, so the record is
 * guarded by a mutex. A reply reaches the test only through poll(), whose callbacks the test must
 * run itself; exchange() wraps that cycle for one request. Other tests drive send(), hold(),
 * load() and poll() directly to check when the library is loaded and what a stalled request does
 * to others.
 */
#include "platform/http_library.hpp"
#include "support/real_time.hpp"
#include "support/scoped_environment.hpp"
#include "support/temp_folder.hpp"

#include <gmock/gmock.h>
#include <httplib.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <future>
#include <iterator>
#include <map>
#include <thread>

namespace {

using namespace engine;
using namespace testing;

// Looks for the library among the files that Linux lists as mapped into this process.
bool curlIsLoaded() {
    std::ifstream maps("/proc/self/maps");
    const std::string mapped{std::istreambuf_iterator<char>(maps), {}};
    return mapped.find("libcurl") != std::string::npos;
}

/// Serves on a free loopback port for as long as it lives.
class Serving {
public:
    // Members are initialised in the order of their declaration, so the port is bound before the
    // thread starts to listen on it. The wait at the end means that a finished constructor has a
    // server ready for requests.
    explicit Serving(httplib::Server& server)
        : server_(server),
          port_(server.bind_to_any_port("127.0.0.1")),
          thread_([&server] { server.listen_after_bind(); }) {
        support::eventually([&] { return server.is_running(); });
    }
    // Makes listen_after_bind() return; the jthread then joins as it is destroyed. Without the
    // stop that join would never end.
    ~Serving() { server_.stop(); }

    std::string port() const { return std::to_string(port_); }

private:
    httplib::Server& server_;
    int port_;
    // Declared last, so it starts after the port is known and is joined before the other members
    // go.
    std::jthread thread_;
};

class CurlHttp : public Test {
protected:
    CurlHttp() {
        // Runs on the server's threads while the test reads the same list, hence the lock.
        const auto echo = [this](const httplib::Request& request, httplib::Response& response) {
            const std::lock_guard lock(mutex);
            seen.push_back(request);
            response.status =
                request.has_param("status") ? std::stoi(request.get_param_value("status")) : 200;
            // Sent with each echo, but it matters only for a redirect status: a client that
            // followed it would come back with 200.
            response.set_header("Location", "/echo");
            response.body = request.body;
        };
        // The loose pattern for GET also matches a whole URL ending in /echo, which is what a
        // proxy is asked for.
        server.Get(".*/echo", echo).Post("/echo", echo).Put("/echo", echo).Delete("/echo", echo);
        // Holds the reply back until the fixture's destructor. A shared future lets several
        // stalled requests wait for the same release.
        server.Get("/stall", [released = release.get_future().share()](auto&, auto&) { released.wait(); });
        server.Get("/flood",
                   [](auto&, auto& response) { response.body.resize(platform::largestHttpReply + 1); });
        serving.emplace(server);
    }
    // Runs before the members are destroyed, so stalled handlers can return. Otherwise stopping
    // the server would wait for them without end.
    ~CurlHttp() override { release.set_value(); }

    std::string url(const std::string& path) const { return "http://127.0.0.1:" + serving->port() + path; }

    // Sends one request and polls until its reply arrives. The callback must not run inside
    // send(), and it must run exactly once.
    HttpResponse exchange(HttpRequest request) {
        std::vector<HttpResponse> replies;
        http->send(std::move(request), [&](HttpResponse reply) { replies.push_back(std::move(reply)); });
        EXPECT_THAT(replies, IsEmpty());
        support::eventually([&] {
            for (const Callback& callback : http->poll())
                callback();
            return !replies.empty();
        });
        EXPECT_THAT(replies, SizeIs(1));
        // With no reply at all this throws instead of reading past the end.
        return replies.at(0);
    }

    httplib::Request lastSeen() {
        // Returns a copy made under the lock, so the caller can read it while the server records
        // more.
        const std::lock_guard lock(mutex);
        return seen.at(seen.size() - 1);
    }

    std::mutex mutex;
    std::vector<httplib::Request> seen;
    std::promise<void> release;
    httplib::Server server;
    std::optional<Serving> serving;
    std::unique_ptr<platform::HttpLibrary> http = platform::makeHttp();
};

TEST_F(CurlHttp, CarriesMethodQueryHeadersAndBodyUnchanged) {
    // The first five bytes are a brace, a zero byte, the two bytes of é and a brace, so a body
    // treated as a C string would end after one byte. The long tail makes it more than a single
    // small packet.
    const std::string body = std::string("{\0é}", 5) + std::string(2'000'000, 'x');
    for (const char* method : {"POST", "PUT"}) {
        const auto reply = exchange({method, url("/echo"), {{"Content-Type", "application/json"}}, body});
        EXPECT_EQ(reply.status, 200);
        // Compared outside the matcher so that a mismatch does not print two megabytes.
        EXPECT_TRUE(reply.body == body);
        EXPECT_EQ(lastSeen().method, method);
        // Exactly one: a default type added by the client would make it two.
        EXPECT_EQ(lastSeen().get_header_value_count("Content-Type"), 1);
        EXPECT_EQ(lastSeen().get_header_value("Content-Type"), "application/json");
    }
    // Without a body there must be no Content-Type, not even for POST. The query holds characters
    // that would split or change it if they were not encoded.
    for (const char* method : {"GET", "DELETE", "POST"}) {
        EXPECT_EQ(exchange({method, url("/echo?password=" + percentEncode("a&b =é+#"))}).status, 200);
        EXPECT_EQ(lastSeen().method, method);
        EXPECT_EQ(lastSeen().get_param_value("password"), "a&b =é+#");
        EXPECT_FALSE(lastSeen().has_header("Content-Type"));
    }
    EXPECT_EQ(http->pendingCount(), 0);
}

// In a process of its own, which has sent no request before.
TEST_F(CurlHttp, LoadsTheClientOnlyWhenARequestMayGo) {
    // Starts the test program anew for the death test, so that no library loaded by an earlier
    // test is present.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    using Replies = std::map<int, int>; // The status that each request's own callback heard.
    const auto check = [](bool holds, const char* what) {
        if (!holds) {
            std::fprintf(stderr, "%s\n", what);
            std::exit(EXIT_FAILURE);
        }
    };
    // First a poll alone must load nothing. Then a request is sent while the client is on hold: it
    // stays pending, unanswered and without the library. After load() a second request joins it.
    // Their statuses differ, 204 and 202, so a reply given to the wrong callback would show in the
    // map.
    EXPECT_EXIT(
        {
            check(http->poll().empty() && !curlIsLoaded(), "loaded before any request");
            http->hold();
            Replies replies;
            http->send({.url = url("/echo?status=204")},
                       [&](HttpResponse reply) { replies[1] = reply.status; });
            const auto replied = [&] {
                for (const Callback& callback : http->poll())
                    callback();
                return !replies.empty();
            };
            for (int tick = 0; tick < 20; ++tick, std::this_thread::sleep_for(5ms))
                replied();
            check(replies.empty() && http->pendingCount() == 1 && !curlIsLoaded(), "not held");
            http->load();
            // Loaded, and not yet polled: the next request joins the one held.
            check(support::eventually(curlIsLoaded), "never loaded");
            std::this_thread::sleep_for(50ms);
            http->send({.url = url("/echo?status=202")},
                       [&](HttpResponse reply) { replies[2] = reply.status; });
            check(support::eventually([&] { return replied() && replies.size() == 2; }),
                  "a reply is missing");
            check(replies == Replies{{1, 204}, {2, 202}}, "the requests went astray");
            std::exit(EXIT_SUCCESS);
        },
        ExitedWithCode(EXIT_SUCCESS), "");
}

TEST_F(CurlHttp, TakesErrorsAndRedirectsForReplies) {
    // Each status counts as a reply, not a failure. The 302 points to /echo, so a client that
    // followed it would report 200 here.
    for (const int status : {204, 302, 401, 422, 503}) {
        const auto reply = exchange({.url = url("/echo?status=" + std::to_string(status))});
        EXPECT_EQ(reply.failure, std::nullopt);
        EXPECT_EQ(reply.status, status);
    }
}

TEST_F(CurlHttp, SaysWhyNoReplyCame) {
    // A timeout of zero means no time at all, not no limit. The flood is one byte over the largest
    // reply allowed. The file and gopher addresses would lead somewhere real, so they fail only
    // because the client refuses the scheme, and the line break in the header must not become a
    // second header.
    const std::vector<std::pair<HttpRequest, HttpFailure>> cases{
        {{.url = url("/stall"), .timeout = 50ms}, HttpFailure::timedOut},
        {{.url = url("/stall"), .timeout = 0ms}, HttpFailure::timedOut},
        {{.url = url("/flood")}, HttpFailure::tooLarge},
        {{.url = "http://127.0.0.1:1/"}, HttpFailure::unreachable},
        {{.url = ""}, HttpFailure::unreachable},
        {{.url = "file://localhost/etc/passwd"}, HttpFailure::unreachable},
        {{.url = "gopher://127.0.0.1:" + serving->port() + "/_GET%20/echo%20HTTP/1.0%0d%0a"},
         HttpFailure::unreachable},
        {{.url = url("/echo"), .headers = {{"A", "b\r\nSmuggled: c"}}}, HttpFailure::unreachable},
    };
    for (const auto& [request, failure] : cases)
        EXPECT_EQ(exchange(request).failure, failure) << request.url;
}

TEST_F(CurlHttp, AStalledRequestHoldsUpNeitherOthersNorTheEnd) {
    // Its callback fails the test if it is ever heard, also while the client is destroyed.
    http->send({.url = url("/stall"), .timeout = 1h}, [](const HttpResponse&) { FAIL(); });
    EXPECT_EQ(exchange({.url = url("/echo")}).status, 200);
    EXPECT_EQ(http->pendingCount(), 1);
    // The stall is released only later, in the fixture's destructor, so a client that waited here
    // for its open request would hang.
    http.reset();
}

TEST_F(CurlHttp, UsesTheProxyForAllButLoopback) {
    support::ScopedEnvironment environment;
    // Both spellings are cleared, so that exceptions set on the machine cannot keep requests from
    // the proxy.
    environment.set("no_proxy", std::nullopt);
    environment.set("NO_PROXY", std::nullopt);
    environment.set("http_proxy", url(""));

    // A proxy is asked for the whole URL, a server for the path alone.
    exchange({.url = "http://quillo.invalid/echo"});
    // The .invalid ending is reserved and never resolves, so this request can arrive only by way
    // of the proxy, which is the test's own server.
    EXPECT_EQ(lastSeen().target, "http://quillo.invalid/echo");
    for (const std::string host : {"127.0.0.1", "localhost"}) {
        exchange({.url = "http://" + host + ":" + serving->port() + "/echo"});
        EXPECT_EQ(lastSeen().target, "/echo") << host;
    }
}

// The certificate is signed with its own key and made out to localhost, the very host that is
// asked, so what it lacks is a trusted signer.
TEST_F(CurlHttp, RefusesACertificateThatNobodyVouchesFor) {
    const support::TempFolder folder;
    const auto certificate = folder / "certificate.pem";
    const auto key = folder / "key.pem";
    const std::string command = "openssl req -x509 -nodes -newkey ec -pkeyopt ec_paramgen_curve:P-256 -subj "
                                "/CN=localhost -out '" +
                                certificate.string() + "' -keyout '" + key.string() + "' 2>/dev/null";
    // Needs the openssl tool on the machine; without it the test fails here.
    ASSERT_EQ(std::system(command.c_str()), 0);

    httplib::SSLServer impostor(certificate.c_str(), key.c_str());
    ASSERT_TRUE(impostor.is_valid());
    const Serving secure(impostor);
    EXPECT_EQ(exchange({.url = "https://localhost:" + secure.port()}).failure, HttpFailure::unreachable);
}

} // namespace
