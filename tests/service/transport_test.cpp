/*
 * Checks how the server treats connections, whatever the routes do: its limits on headers, time,
 * pipelined requests, requests routed at once and bodies held in memory. RawConnection sends bytes
 * at the test's own pace and notes whether the server ended in order or with a reset.
 * TransportTest runs the whole service, while BareServerTest runs a server alone, with small
 * limits and a route that holds its requests until release(), so a test decides how many are under
 * way.
 */
#include "service/http_server.hpp"
#include "service_fixture.hpp"
#include "support/real_time.hpp"

#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <fstream>
#include <memory>
#include <thread>

namespace service_test {
namespace {

using namespace testing;
using namespace std::chrono_literals;
using nlohmann::json;

using TransportTest = ServiceTest;

/// A connection of its own, for bytes that no client library would send, or sends at its own pace.
class RawConnection {
public:
    explicit RawConnection(int port) : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // A failed connect does not throw; it only leaves connected() false.
        connected_ = ::connect(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    }
    ~RawConnection() { ::close(socket_); }
    // A copy would close the same descriptor a second time. Tests that keep several connections
    // hold them by pointer.
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool connected() const { return connected_; }

    /// False once the server no longer takes what is sent.
    bool send(std::string_view bytes) {
        // The system may take only part of the bytes, so the rest is offered again. MSG_NOSIGNAL
        // turns a closed connection into an error here, where SIGPIPE would end the whole test
        // process.
        while (!bytes.empty()) {
            const auto sent = ::send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (sent <= 0)
                return false;
            bytes.remove_prefix(static_cast<std::size_t>(sent));
        }
        return true;
    }

    /// Whether a reply has begun to arrive, waiting no longer than the time given.
    bool replying(std::chrono::milliseconds within) {
        pollfd wanted{socket_, POLLIN, 0};
        // poll also reports a connection that has ended, so true can mean that too; the recv that
        // follows tells the two apart.
        return ::poll(&wanted, 1, static_cast<int>(within.count())) > 0;
    }

    /// What has arrived so far, once something has; empty when the server ended the connection instead.
    std::string receiveSome() {
        char buffer[4096];
        const auto got = replying(20s) ? ::recv(socket_, buffer, sizeof buffer, 0) : 0;
        // A failed recv gives -1, which has to become 0 before the cast would make a huge length
        // of it.
        return {buffer, static_cast<std::size_t>(std::max<ssize_t>(got, 0))};
    }

    /// What arrives until the server ends the connection; empty when nothing came for 20 s.
    std::string receiveAll() {
        std::string received;
        char buffer[4096];
        while (replying(20s)) {
            const auto got = ::recv(socket_, buffer, sizeof buffer, 0);
            // 0 is an orderly end, while -1 is taken as a reset. Silence for 20 s leaves the loop
            // by its condition, with reset_ still false.
            if (got <= 0) {
                reset_ = got < 0;
                break;
            }
            received.append(buffer, static_cast<std::size_t>(got));
        }
        return received;
    }

    /// Whether the server ended the connection abruptly, which may lose the replies it sent.
    bool wasReset() const { return reset_; }

private:
    int socket_;
    bool connected_ = false;
    bool reset_ = false;
};

std::size_t countOf(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    // Each search begins behind the last find, so finds do not overlap. The part must not be
    // empty, or the search would stay in one place for ever.
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

/// Header lines of about this many bytes in all.
std::string headerLines(std::size_t bytes) {
    std::string lines;
    // Lines are added while the total is too small, so it may pass the number asked for by less
    // than one line: 60 KiB, or 61,440 bytes, takes 61 lines and gives 61,905.
    for (int number = 0; lines.size() < bytes; ++number)
        lines += "X-Filler-" + std::to_string(number) + ": " + std::string(1000, 'a') + "\r\n";
    return lines;
}

/// The highest resident memory of this process, in bytes.
std::size_t peakMemory() {
    // The kernel keeps this peak as memory comes and goes, so two readings show growth even if it
    // was freed in between. stoul skips the blanks after the label and stops at the unit, which is
    // kB.
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmHWM:"))
            return std::stoul(line.substr(6)) * 1024;
    return 0;
}

TEST_F(TransportTest, RefusesAHeaderBlockPastItsLimit) {
    for (const auto& [bytes, status] : std::vector<std::pair<std::size_t, std::string>>{
             {60 * 1024, "HTTP/1.1 200"}, {70 * 1024, "HTTP/1.1 431"}}) {
        RawConnection connection(port());
        connection.send("GET /online.json HTTP/1.1\r\n" + headerLines(bytes) + "Connection: close\r\n\r\n");
        const auto reply = connection.receiveAll();
        EXPECT_THAT(reply, StartsWith(status)) << bytes;
        // Closing a socket with bytes still unread makes the system send a reset, which can wipe
        // out the refusal before the client reads it. An orderly end shows that the server dealt
        // with the rest first.
        EXPECT_FALSE(connection.wasReset()) << bytes;
    }

    // The refusal comes as soon as the limit is passed, without waiting for the end of the block.
    {
        RawConnection connection(port());
        connection.send("POST /kids.json HTTP/1.1\r\n" + headerLines(70 * 1024));
        const auto reply = connection.receiveSome();
        EXPECT_THAT(reply, StartsWith("HTTP/1.1 431"));
        EXPECT_THAT(reply, HasSubstr("{\"error\":\"headers_too_large\"}"));
    }

    // Nor does the service keep what follows.
    const std::string lines = headerLines(1024 * 1024);
    // The service runs in this process, so its memory counts here. The lines are built beforehand
    // to keep the test's own 1 MiB out of the difference.
    const auto before = peakMemory();
    RawConnection connection(port());
    connection.send("GET /online.json HTTP/1.1\r\n");
    // Up to 32 MiB are offered, until the server takes no more. Keeping them all would lift the
    // peak well past the 16 MiB allowed below.
    for (int round = 0; round < 32 && connection.send(lines); ++round) {
    }
    // The refusal may be lost when the server ends the connection on a client that is still
    // sending, so an empty reply is accepted.
    EXPECT_THAT(connection.receiveAll(), AnyOf(IsEmpty(), StartsWith("HTTP/1.1 431")));
    EXPECT_LT(peakMemory() - before, std::size_t{16} * 1024 * 1024);
    EXPECT_EQ(get("/online.json").status, 200);
}

TEST_F(TransportTest, SlowClientsLeaveTheRestAnswered) {
    // Each sends a header line now and then, and never ends its request.
    std::vector<std::unique_ptr<RawConnection>> slow;
    for (int number = 0; number < 16; ++number) {
        slow.push_back(std::make_unique<RawConnection>(port()));
        ASSERT_TRUE(slow.back()->connected());
        slow.back()->send("GET /online.json HTTP/1.1\r\n");
    }
    std::atomic<bool> done = false;
    std::thread trickle([&] {
        // Two hundred rounds of 100 ms end the trickle after some 20 s, even if done is never set.
        for (int round = 0; round < 200 && !done; ++round) {
            for (const auto& connection : slow)
                connection->send("X-Slow: " + std::to_string(round) + "\r\n");
            std::this_thread::sleep_for(100ms);
        }
    });
    // The slow clients get time to occupy whatever they can before the first measured request.
    std::this_thread::sleep_for(300ms);

    // An answer on loopback takes a millisecond or so; a second leaves room for a busy machine, while a
    // request that waits for a slow client to finish would wait far longer.
    httplib::Client client("127.0.0.1", port());
    client.set_connection_timeout(1s);
    client.set_read_timeout(1s);
    client.set_write_timeout(1s);
    // The statuses are only collected here and checked after the join, as leaving the test with
    // the thread unjoined would end the process. A request without an answer counts as 0.
    std::vector<int> statuses;
    for (int number = 0; number < 3; ++number) {
        const auto answer = client.Get("/online.json");
        statuses.push_back(answer ? answer->status : 0);
    }
    done = true;
    trickle.join();
    EXPECT_THAT(statuses, Each(200));
}

TEST_F(TransportTest, IgnoresRanges) {
    const std::string whole = get("/splits.json?app=quillo").text;
    std::string manyParts = "bytes=0-0";
    // With the one already there this makes 2,000 ranges. Answered one by one, each would come
    // with headers of its own and blow a small reply up many times over.
    for (int part = 1; part < 2000; ++part)
        manyParts += ",0-0";
    for (const std::string& range : {std::string("bytes=0-4"), std::string("bytes=-3"), manyParts}) {
        httplib::Client client("127.0.0.1", port());
        const auto answer = client.Get("/splits.json?app=quillo", {{"Range", range}});
        ASSERT_TRUE(answer) << range.substr(0, 20);
        // HTTP lets a server ignore Range, and a plain 200 tells the client that it has the whole
        // body.
        EXPECT_EQ(answer->status, 200) << range.substr(0, 20);
        EXPECT_EQ(answer->body, whole) << range.substr(0, 20);
    }
}

TEST_F(TransportTest, AnswersPipelinedRequests) {
    const std::string online = "GET /online.json HTTP/1.1\r\nHost: here\r\n\r\n";
    const std::string child =
        json{{"nickname", "Bo"}, {"gender", "F"}, {"birth_year", 2026}, {"birth_month", 5}}.dump();
    const std::string post =
        "POST /kids.json HTTP/1.1\r\nContent-Type: application/json\r\nContent-Length: " +
        std::to_string(child.size()) + "\r\n\r\n" + child;
    std::string twentyOne;
    // The eleventh request has a body. The server must take exactly the declared length, since a
    // byte too many or too few would spoil the request behind it.
    for (int number = 0; number < 20; ++number)
        twentyOne += number == 10 ? post : online;
    // The last request asks for the end of the connection, so that receiveAll() need not sit
    // through 20 s of silence.
    twentyOne += "GET /online.json HTTP/1.1\r\nConnection: close\r\n\r\n";

    RawConnection connection(port());
    connection.send(twentyOne);
    const auto replies = connection.receiveAll();
    EXPECT_EQ(countOf(replies, "HTTP/1.1 200"), 20) << replies.substr(0, 200);
    EXPECT_EQ(countOf(replies, "HTTP/1.1 201"), 1);
    EXPECT_FALSE(connection.wasReset());
}

TEST_F(TransportTest, EndsPipelinesCleanlyAtTheirLimit) {
    std::string many;
    for (int number = 0; number < 150; ++number)
        many += "GET /online.json HTTP/1.1\r\n\r\n";
    RawConnection connection(port());
    connection.send(many);
    const auto replies = connection.receiveAll();
    // Of 150 requests 100 are answered, and a single reply announces the end. The other 50 may
    // already have arrived, and closing with them unread could cause a reset that loses replies.
    EXPECT_EQ(countOf(replies, "HTTP/1.1 200"), 100);
    EXPECT_EQ(countOf(replies, "Connection: close"), 1);
    EXPECT_FALSE(connection.wasReset());
}

/// A server of routes of its own, with small limits, one of whose routes holds its requests until released.
class BareServerTest : public testing::Test {
protected:
    // This runs before any member is destroyed, so a route still waiting is let go even when an
    // assertion ended the test early.
    ~BareServerTest() override { release(); }

    // The routes are all there before the server starts, as its threads read them unguarded.
    service::Router routes() {
        service::Router routes;
        routes.add({"POST", "/echo.json",
                    [](const service::Call& call) { return service::reply(200, call.body); }, true});
        routes.add({"POST", "/hold.json",
                    [this](const service::Call&) {
                        std::unique_lock lock(mutex);
                        // The count goes up under the lock and before the wait, so a test that
                        // sees it knows the request is inside the route.
                        ++entered;
                        // The wait frees the mutex, so further requests can enter and be counted.
                        // Once letGo is set, later requests pass straight through.
                        released.wait(lock, [this] { return letGo; });
                        return service::reply(200, json::object());
                    },
                    false, 600 * 1024});
        return routes;
    }

    void release() {
        {
            // Without the lock, a route that had just found letGo false but was not yet asleep
            // could miss the notification and wait on.
            const std::lock_guard lock(mutex);
            letGo = true;
        }
        released.notify_all();
    }

    int enteredSoFar() {
        const std::lock_guard lock(mutex);
        return entered;
    }

    static std::string hold(std::size_t bodySize) {
        // With "Connection: close" the server ends the connection after its reply, and
        // receiveAll() returns at once.
        return "POST /hold.json HTTP/1.1\r\nConnection: close\r\nContent-Length: " +
               std::to_string(bodySize) + "\r\n\r\n" + std::string(bodySize, ' ');
    }

    std::mutex mutex;
    std::condition_variable released;
    int entered = 0;
    bool letGo = false;
    // The routes use the mutex, condition and flags above, and the server uses the router. Members
    // are made in this order and destroyed in reverse, so the server has to stay last.
    service::Router router = routes();
    service::HttpServer server{router, "127.0.0.1", 0, {}, {.requestTime = 300ms, .heldBodies = 1024 * 1024}};
};

TEST_F(BareServerTest, EndsARequestThatArrivesTooSlowly) {
    // However slowly bytes come, the request is cut off, and the client is told.
    for (const std::string& start :
         {std::string("POST /echo.json HTTP/1.1\r\n"),
          std::string("POST /echo.json HTTP/1.1\r\nContent-Length: 1000\r\n\r\n{\"a\": \"")}) {
        RawConnection connection(server.port());
        connection.send(start);
        bool replied = false;
        // Each round sends one more header line or body byte and waits up to 50 ms, so there are
        // about 5 s for the limit of 300 ms to act. As bytes keep coming, a limit on silence alone
        // would not end the request.
        for (int round = 0; round < 100 && !replied; ++round)
            replied =
                !connection.send(start.ends_with("\n") ? "X-Slow: 1\r\n" : "x") || connection.replying(50ms);
        ASSERT_TRUE(replied) << start;
        EXPECT_THAT(connection.receiveAll(), StartsWith("HTTP/1.1 408")) << start;
    }

    RawConnection connection(server.port());
    connection.send("POST /echo.json HTTP/1.1\r\nConnection: close\r\nContent-Length: 8\r\n\r\n{\"a\": 1}");
    EXPECT_THAT(connection.receiveAll(), StartsWith("HTTP/1.1 200"));
}

TEST_F(BareServerTest, RoutesFourRequestsAtATime) {
    std::vector<std::unique_ptr<RawConnection>> connections;
    for (int number = 0; number < 6; ++number) {
        connections.push_back(std::make_unique<RawConnection>(server.port()));
        connections.back()->send(hold(2));
    }
    ASSERT_TRUE(support::eventually([&] { return enteredSoFar() >= 4; }));
    // The fifth and sixth request get time to slip in, which they would do here if the server let
    // them.
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(enteredSoFar(), 4) << "while four are held";
    release();
    for (const auto& connection : connections)
        EXPECT_THAT(connection->receiveAll(), StartsWith("HTTP/1.1 200"));
    EXPECT_EQ(enteredSoFar(), 6);
}

TEST_F(BareServerTest, HoldsNoMoreBodiesAtOnceThanItsBudget) {
    RawConnection first(server.port());
    first.send(hold(500 * 1024));
    ASSERT_TRUE(support::eventually([&] { return enteredSoFar() == 1; }));
    RawConnection second(server.port());
    second.send(hold(500 * 1024));
    ASSERT_TRUE(support::eventually([&] { return enteredSoFar() == 2; }));

    // Two bodies of 500 KiB take 1,000 of the 1,024 KiB. The waits above make sure that both are
    // held before this third one asks for more.
    RawConnection third(server.port());
    third.send(hold(500 * 1024));
    const auto refused = third.receiveAll();
    EXPECT_THAT(refused, StartsWith("HTTP/1.1 503"));
    EXPECT_THAT(refused, HasSubstr("{\"error\":\"busy\"}"));
    RawConnection small(server.port());
    small.send("POST /echo.json HTTP/1.1\r\nConnection: close\r\nContent-Length: 2\r\n\r\n{}");
    EXPECT_THAT(small.receiveAll(), StartsWith("HTTP/1.1 200"))
        << "a small body takes nothing from the budget";

    release();
    EXPECT_THAT(first.receiveAll(), StartsWith("HTTP/1.1 200"));
    EXPECT_THAT(second.receiveAll(), StartsWith("HTTP/1.1 200"));
    // letGo stays set, so this request is not held.
    RawConnection later(server.port());
    later.send(hold(500 * 1024));
    EXPECT_THAT(later.receiveAll(), StartsWith("HTTP/1.1 200")) << "the budget was given back";
}

} // namespace
} // namespace service_test
