/*
 * Checks how wrong sign-ins lead to waits: after five for one e-mail or twenty from one client,
 * further tries get a 429 with the seconds to wait, even with the right password. Time passes only
 * through turnClock(), so the waits are exact and cost no real time. The last two tests leave HTTP
 * out and call clientKey and SignIns directly, to see which addresses count as one client and
 * which hash a password is checked against.
 */
#include "service/credentials.hpp"
#include "service/passwords.hpp"
#include "service_fixture.hpp"

#include <sodium.h>

#include <atomic>
#include <thread>
#include <vector>

namespace service_test {
namespace {

using namespace testing;
using nlohmann::json;
using std::chrono::seconds;

using SignInThrottleTest = ServiceTest;

void expectWait(const Answer& answer, const std::string& retryAfter) {
    EXPECT_EQ(answer.status, 429) << answer.text;
    EXPECT_EQ(answer.retryAfter, retryAfter);
    EXPECT_EQ(answer.body, (json{{"error", "too_many_attempts"}}));
}

// Together the two e-mails get no more wrong than one client may before it waits too.
TEST_F(SignInThrottleTest, FailuresForOneEmailMakeItWaitLongerEachTime) {
    signUp("ann@example.com", "tide pool");
    // Only the first e-mail has an account. Both must be treated alike, or the waits would tell
    // which e-mails are known.
    for (const std::string email : {"ann@example.com", "bea@example.com"}) {
        SCOPED_TRACE(email);
        for (int failure = 1; failure <= 5; ++failure)
            EXPECT_EQ(signIn(email, "sand").status, 401) << failure;
        // A try that is turned down does not count as a failure: two are made here, and the wait
        // after the next wrong password is still 2.
        expectWait(signIn(email, "tide pool"), "1");
        expectWait(get("/kids.json" + as(email, "tide pool")), "1");
        // The sixth, seventh and eighth failure each double the wait, to 2, 4 and 8 seconds.
        for (const int wait : {1, 2, 4}) {
            turnClock(seconds(wait));
            EXPECT_EQ(signIn(email, "sand").status, 401);
            expectWait(signIn(email, "tide pool"), std::to_string(2 * wait));
        }
        turnClock(seconds(3));
        // Three of the 8 seconds have passed, so 5 are left. The space in front does not make it
        // another e-mail with a count of its own.
        expectWait(signIn(" " + email, "tide pool"), "5");
        EXPECT_EQ(signIn("cy@example.com", "tide pool").status, 401) << "another e-mail goes on";
        turnClock(seconds(5));
    }

    // Eight failures for each of two e-mails and two for the third make 18 from this client. The
    // two that follow make 20, the last it may have before it waits as well.
    EXPECT_EQ(signIn("ann@example.com", "tide pool").status, 200);
    EXPECT_EQ(signIn("ann@example.com", "sand").status, 401);
    EXPECT_EQ(signIn("ann@example.com", "sand").status, 401) << "the sign-in cleared the count";
}

TEST_F(SignInThrottleTest, TheWaitStopsGrowingAtAQuarterOfAnHourAndIsForgottenAfterADay) {
    signUp("ann@example.com", "tide pool");
    for (int failure = 1; failure <= 5; ++failure)
        EXPECT_EQ(signIn("ann@example.com", "sand").status, 401);
    // Ten rounds wait 1, 2, 4 and so on up to 512 seconds. The next doubling would give 1024, but
    // the wait stops at 900.
    for (int wait = 1; wait < 900; wait *= 2) {
        expectWait(signIn("ann@example.com", "sand"), std::to_string(wait));
        turnClock(seconds(wait));
        EXPECT_EQ(signIn("ann@example.com", "sand").status, 401);
    }
    expectWait(signIn("ann@example.com", "tide pool"), "900");
    turnClock(seconds(900));
    EXPECT_EQ(signIn("ann@example.com", "sand").status, 401);
    expectWait(signIn("ann@example.com", "tide pool"), "900");

    // The e-mail starts afresh with five tries and a wait of 1. The client's count must be gone
    // too: 16 failures came before, and with four more the fifth would get a 429.
    turnClock(std::chrono::hours(24));
    for (int failure = 1; failure <= 5; ++failure)
        EXPECT_EQ(signIn("ann@example.com", "sand").status, 401);
    expectWait(signIn("ann@example.com", "tide pool"), "1");
}

TEST_F(SignInThrottleTest, FailuresFromOneClientMakeEveryEmailWait) {
    signUp("ann@example.com", "tide pool");
    // Each guess names another e-mail, so none comes near its own five and only the client's total
    // can cause the wait.
    for (int failure = 1; failure <= 20; ++failure)
        EXPECT_EQ(signIn("guess" + std::to_string(failure) + "@example.com", "tide pool").status, 401);
    expectWait(signIn("ann@example.com", "tide pool"), "1");
    turnClock(seconds(1));
    EXPECT_EQ(signIn("ann@example.com", "tide pool").status, 200);
    // The sign-in just before did not clear the client's count, so this 21st failure doubles the
    // wait to 2. Otherwise a client could sign in to its own account now and then and go on
    // guessing at others.
    EXPECT_EQ(signIn("guess@example.com", "tide pool").status, 401);
    expectWait(signIn("ann@example.com", "tide pool"), "2");
}

TEST_F(SignInThrottleTest, GuessesAtOnceGetNoMoreTriesThanOneAfterAnother) {
    signUp("ann@example.com", "tide pool");
    std::atomic<int> checked = 0;
    {
        constexpr int guessers = 12;
        // A jthread joins when it is destroyed, so the end of this block waits for every guess
        // before the count is read.
        std::vector<std::jthread> threads;
        threads.reserve(guessers);
        for (int guesser = 0; guesser < guessers; ++guesser)
            threads.emplace_back([&] {
                const int status = signIn("ann@example.com", "sand").status;
                EXPECT_THAT(status, AnyOf(401, 429));
                checked += status == 401;
            });
    }
    // The clock stands still, so no guess can outwait the others. If a failure were counted only
    // after the slow password check, more than five could be let in side by side.
    EXPECT_EQ(checked, 5);
}

TEST_F(SignInThrottleTest, ANewPasswordEndsTheWait) {
    signUp("ann@example.com", "tide pool");
    for (int failure = 1; failure <= 5; ++failure)
        EXPECT_EQ(signIn("ann@example.com", "sand").status, 401);
    expectWait(signIn("ann@example.com", "tide pool"), "1");
    // The mail route stays open during the wait, so a parent can get back in even while wrong
    // guesses keep sign-in shut.
    ASSERT_EQ(post("/parents/password.json", {{"email", "ann@example.com"}}).status, 200);
    const auto reset = put("/parents/password.json", {{"email", "ann@example.com"},
                                                      {"reset_password_token", tokenIn(mails().at(0))},
                                                      {"new_password", "sand castle"}});
    ASSERT_EQ(reset.status, 200) << reset.text;
    EXPECT_EQ(signIn("ann@example.com", "sand").status, 401) << "the count begins again";
    EXPECT_EQ(signIn("ann@example.com", "sand castle").status, 200);
}

TEST(ClientKey, TakesOneMachineOrNetworkAsOneClient) {
    // An IPv4 address written as IPv6 counts as the IPv4 one. IPv6 addresses are cut to their
    // first 64 bits, as one machine can usually pick any address within such a network and would
    // otherwise pass for many clients.
    const std::pair<std::string, std::string> cases[] = {
        {"127.0.0.1", "loopback"},
        {"127.8.9.10", "loopback"},
        {"::1", "loopback"},
        {"::ffff:127.0.0.1", "loopback"},
        {"192.0.2.7", "192.0.2.7"},
        {"::ffff:192.0.2.7", "192.0.2.7"},
        {"2001:db8:1:2:3:4:5:6", "2001:db8:1:2::/64"},
        {"2001:db8:1:2::9", "2001:db8:1:2::/64"},
        {"2001:db8:1:3::9", "2001:db8:1:3::/64"},
        {"", ""},
    };
    for (const auto& [address, key] : cases)
        EXPECT_EQ(service::clientKey(address), key) << address;
}

// The time of a reply must not tell whether an account exists, so an unknown e-mail is checked against a
// hash as costly as a parent's.
TEST(SignIns, AnUnknownEmailIsCheckedAgainstAHashLikeAParents) {
    // The hashing below needs libsodium set up, and no service is started here. The call gives 1
    // when that was already done and -1 when it fails.
    ASSERT_GE(sodium_init(), 0);
    support::TempFolder folder;
    service::FamilyStore store(folder / "family.db");
    const std::string parentsHash = service::hashPassword("tide pool");
    store.createFamily({.name = "Ann", .email = "ann@example.com", .passwordHash = parentsHash}, {});
    std::vector<std::string> checked;
    // The comparison is handed in, so this one can note each hash it is asked about before it does
    // the real check.
    service::SignIns signIns(
        store, [] { return std::chrono::system_clock::time_point{}; },
        [&](const std::string& hash, std::string_view password) {
            checked.push_back(hash);
            return service::passwordMatches(hash, password);
        });

    EXPECT_TRUE(signIns.check("Ann@example.com", "tide pool", "127.0.0.1").parent);
    for (const std::string email : {"ann@example.com", "bea@example.com", "cy@example.com"})
        EXPECT_FALSE(signIns.check(email, "tide pool!", "127.0.0.1").parent) << email;
    EXPECT_FALSE(signIns.check("bea@example.com", "tide pool", "127.0.0.1").parent);
    // One right sign-in, three wrong ones and one with another parent's password make five checks,
    // so none was skipped for want of an account.
    ASSERT_THAT(checked, SizeIs(5));
    const auto cost = [](const std::string& hash) { // Such as "$argon2id$v=19$m=19456,t=2,p=1".
        // Salt and digest differ even between equal costs, so both are cut off: the inner rfind
        // finds the $ before the digest, the outer one the $ before the salt.
        return hash.substr(0, hash.rfind('$', hash.rfind('$') - 1));
    };
    for (const std::string& hash : checked)
        EXPECT_EQ(cost(hash), cost(parentsHash)) << hash;
    // Entry 2 belongs to the first e-mail without an account. Its hash costs as much as the
    // parent's but must not be the parent's.
    EXPECT_NE(checked[2], parentsHash);
}

} // namespace
} // namespace service_test
