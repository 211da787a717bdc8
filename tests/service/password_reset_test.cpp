/*
 * Checks the way back in for a parent who has lost the password: ask for a token, take it from the
 * mail the service wrote to its outbox, and send it with a new password. askForToken() does the
 * first two steps and reset() the third. A token works once, and it ends early after five wrong
 * tries, after an hour or when another one is asked for. Time passes through turnClock, so no test
 * has to wait.
 */
#include "service_fixture.hpp"

#include <sys/stat.h>

#include <algorithm>

namespace service_test {
namespace {

using namespace testing;
using nlohmann::json;

class PasswordResetTest : public ServiceTest {
protected:
    /// Asks for a token for this e-mail and returns it, from the mail that came.
    std::string askForToken(const std::string& email) {
        // Counted first, so the check below shows that this request sent exactly one mail, even
        // when earlier ones are still in the outbox.
        const auto before = mails().size();
        const auto answer = post("/parents/password.json", {{"email", email}});
        EXPECT_EQ(answer.status, 200) << answer.text;
        EXPECT_EQ(answer.body, json::object());
        const auto sent = mails();
        EXPECT_THAT(sent, SizeIs(before + 1));
        // A failed expectation does not end the function, and back() on an empty vector is
        // undefined, so no mail gives an empty token.
        return sent.empty() ? "" : tokenIn(sent.back());
    }

    Answer reset(const std::string& email, const std::string& token, const std::string& password) {
        return put("/parents/password.json",
                   {{"email", email}, {"reset_password_token", token}, {"new_password", password}});
    }
};

// Returns the permission bits alone, without the file type. If stat fails the expectation reports
// it, and the zeroed structure gives 0.
mode_t modeOf(const std::filesystem::path& path) {
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
    return status.st_mode & 0777;
}

TEST_F(PasswordResetTest, AMailedTokenSetsANewPasswordOnce) {
    const auto id = signUp("ann@example.com", "tide pool")["id"];
    EXPECT_EQ(post("/parents/password.json", {{"email", "bea@example.com"}}).body,
              (json{{"email", {"not found"}}}));
    EXPECT_EQ(keysOf(post("/parents/password.json", {{"email", ""}}).body),
              std::vector<std::string>{"email"});

    const std::string token = askForToken(" ANN@example.com");
    const auto mail = mails().at(0);
    EXPECT_THAT(mail, StartsWith("To: ann@example.com\nSubject: "));
    EXPECT_THAT(mail, HasSubstr("Hello Parent of ann@example.com,"));
    // The mails hold tokens that can set a password, so their owner alone may read them or enter
    // the folders.
    for (const auto& entry : std::filesystem::directory_iterator(folder / "data/outbox"))
        EXPECT_EQ(modeOf(entry.path()), 0600) << entry.path();
    EXPECT_EQ(modeOf(folder / "data/outbox"), 0700);
    EXPECT_EQ(modeOf(folder / "data"), 0700);

    // Wrong tries count towards the five that void a token. The few made here stay below that, so
    // the real token still works further down.
    const auto wrong = reset("ann@example.com", "ABCDEFGHJK", "sand castle");
    EXPECT_EQ(wrong.status, 422);
    EXPECT_EQ(wrong.body, (json{{"reset_password_token", {"is invalid"}}}));
    // An address without an account gets the same kind of refusal as a wrong token.
    EXPECT_EQ(keysOf(reset("bea@example.com", token, "sand castle").body),
              std::vector<std::string>{"reset_password_token"});
    EXPECT_EQ(keysOf(reset("ann@example.com", "", "").body),
              (std::vector<std::string>{"new_password", "reset_password_token"}));

    // A token typed by hand may come in small letters and with spaces around it.
    std::string typed = " " + token + " ";
    // Takes unsigned char because std::tolower is undefined for negative values, which a plain
    // char can hold.
    std::transform(typed.begin(), typed.end(), typed.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    EXPECT_EQ(reset("ann@example.com", typed, " ").body, (json{{"new_password", {"can't be blank"}}}))
        << "a refused password leaves the token as it was";
    const auto done = reset("ann@example.com", typed, "sand castle");
    EXPECT_EQ(done.status, 200) << done.text;
    EXPECT_EQ(done.body,
              (json{{"id", id}, {"name", "Parent of ann@example.com"}, {"email", "ann@example.com"}}));
    EXPECT_EQ(signIn("ann@example.com", "tide pool").status, 401);
    EXPECT_EQ(signIn("ann@example.com", "sand castle").status, 200);

    // The token was right a moment ago, so it is its use that ended it; the sign-in below shows
    // that the password did not change again.
    EXPECT_EQ(keysOf(reset("ann@example.com", token, "other").body),
              std::vector<std::string>{"reset_password_token"});
    EXPECT_EQ(signIn("ann@example.com", "sand castle").status, 200);
}

TEST_F(PasswordResetTest, TheFifthWrongTryVoidsTheToken) {
    signUp("ann@example.com", "tide pool");
    signUp("bea@example.com", "sand");
    const auto annToken = askForToken("ann@example.com");
    const auto beaToken = askForToken("bea@example.com");
    // The two accounts take turns, so a count shared between them would reach five too early and
    // void both tokens.
    for (int tries = 0; tries < 4; ++tries) {
        EXPECT_EQ(reset("ann@example.com", "WRONGWRONG", "new").status, 422);
        EXPECT_EQ(reset("bea@example.com", "WRONGWRONG", "new").status, 422);
    }
    EXPECT_EQ(reset("bea@example.com", "WRONGWRONG", "new").status, 422);
    // Bea's token is the right one, but her fifth wrong try has just voided it.
    EXPECT_EQ(reset("bea@example.com", beaToken, "new").status, 422);
    EXPECT_EQ(reset("ann@example.com", annToken, "new").status, 200) << "four wrong tries are not five";
}

TEST_F(PasswordResetTest, ATokenLastsAnHour) {
    signUp("ann@example.com", "tide pool");
    const auto first = askForToken("ann@example.com");
    // Exactly an hour is already too late, while the 59 minutes below are still in time. An
    // expired token has its own message, unlike a wrong one.
    turnClock(std::chrono::minutes(60));
    EXPECT_EQ(reset("ann@example.com", first, "new").body, (json{{"reset_password_token", {"has expired"}}}));

    const auto second = askForToken("ann@example.com");
    turnClock(std::chrono::minutes(59));
    EXPECT_EQ(reset("ann@example.com", second, "new").status, 200);
}

TEST_F(PasswordResetTest, AskingAgainReplacesTheToken) {
    signUp("ann@example.com", "tide pool");
    const auto first = askForToken("ann@example.com");
    // Four wrong tries leave the first token one short of its end. Sending that old token below is
    // a fifth, so the new one could not work if the count had carried over.
    for (int tries = 0; tries < 4; ++tries)
        reset("ann@example.com", "WRONGWRONG", "new");
    const auto second = askForToken("ann@example.com");
    EXPECT_NE(first, second);
    EXPECT_EQ(reset("ann@example.com", first, "new").status, 422);
    EXPECT_EQ(reset("ann@example.com", second, "new").status, 200)
        << "the new token starts with no wrong tries";
}

} // namespace
} // namespace service_test
