/*
 * Drives the sign-in popup by taps and typing, from the request to what is shown and stored
 * afterwards. The fixture runs a real family service in a temporary folder, creates a family there
 * through one app and then starts a second app that knows nothing of it. Tests usually sign in,
 * look at the app while the request is out, call replies() to let the answers in, and then check
 * overlay, scene and credentials. The last test points the app at a fake service instead, for
 * failures and malformed replies.
 */
#include "application/scene_names.hpp"
#include "lib/rest/parent_model.hpp"
#include "scenes/entry/pop_sign_in.hpp"
#include "service/family_service.hpp"
#include "support/fake_service.hpp"
#include "support/game.hpp"
#include "support/real_time.hpp"

#include <gmock/gmock.h>

#include <algorithm>
#include <regex>

namespace quillo {
namespace {

using namespace engine;
using namespace support;
using testing::ElementsAre;
using testing::Field;

/// A fresh app on its own documents folder, before the family service that it talks to over loopback, with
/// the sign-in popup open over the welcome screen.
class SignInPopup : public testing::Test {
protected:
    // The first app only serves to create the family; the second start() replaces it, while the
    // service and its data stay. The check is an EXPECT because a fatal assertion cannot be used
    // in a constructor.
    SignInPopup() {
        start(service.url());
        Parent family{
            .name = "Robin",
            .email = "robin@example.org",
            .password = "Sesame1",
            .kids =
                std::vector<Kid>{
                    {.nickname = "Mo", .gender = Gender::female, .birthYear = 2021, .birthMonth = 4},
                    {.nickname = "Lu", .gender = Gender::male, .birthYear = 2022, .birthMonth = 9}},
            .referralChannel = "Other"};
        bool made = false;
        ParentModel(game->app.appDelegate.restua).save(family, [&](const RestResult& result) {
            made = result.success;
        });
        game->awaitReplies();
        EXPECT_TRUE(made);
        start(service.url()); // Signed in from another device, as it were.
    }

    // The old app is destroyed before its successor is built, so two never run at once. Analytics
    // stay with the fixture's own service even when the host is another one, which keeps them out
    // of what a fake service receives.
    void start(const std::string& host) {
        game.reset();
        Settings settings;
        settings.skipIntroVideo = true;
        settings.remoteHost = host;
        settings.analyticsHost = service.url();
        game = std::make_unique<Game>(settings);
        game->defineBlank(sceneNames::welcome);
        game->defineBlank(sceneNames::title);
        game->app.start();
        game->awaitReplies();
        game->advance();
        open(sceneNames::popSignIn);
    }

    void open(const std::string& popup) {
        game->app.appController.forwardAction({.showOverlay = popup});
        game->advance();
    }

    // Searches the overlay alone, not the scene under it. With no overlay or no such node it
    // throws, which fails the test with both names in the message instead of going through a null
    // pointer.
    Node& shown(std::string_view name) {
        Scene* overlay = game->engine().scenes.overlay();
        Node* found = overlay ? overlay->find(name) : nullptr;
        if (!found)
            throw std::logic_error("No " + std::string(name) + " on " + game->overlay());
        return *found;
    }
    EditField& field(std::string_view name) { return dynamic_cast<EditField&>(shown(name)); }
    std::string text(std::string_view name) { return dynamic_cast<Text&>(shown(name)).text(); }
    void tap(std::string_view name) {
        game->tap(shown(name));
        game->advance();
    }
    void fill(std::string_view name, const std::string& typed) {
        tap(name);
        game->type(typed);
    }
    // Returns without waiting for the reply, so a test can still see the spinner or press back
    // while the request is out.
    void signIn(const std::string& email, const std::string& password) {
        fill("txfEmailField", email);
        fill("txfPasswordField", password);
        tap("btnContinue");
    }
    void replies() {
        game->awaitReplies();
        game->advance();
    }

    // Gives an empty text when another overlay is up, so the caller's comparison fails too but
    // shown() does not throw.
    std::string shownError() {
        EXPECT_EQ(game->overlay(), sceneNames::popError);
        return game->overlay() == sceneNames::popError ? text("txtErrorMessage") : "";
    }
    std::string mailedToken() {
        std::string mail;
        // The last file visited wins and directory order is unspecified, so this expects a single
        // mail in the outbox.
        for (const auto& file : std::filesystem::directory_iterator(data.path() / "outbox"))
            mail = data.read(file.path().lexically_relative(data.path()));
        std::smatch found;
        // Ten capitals or digits, without I, O, 0 and 1: "ABCDEFGH23" matches. The word boundaries
        // keep it from taking ten characters out of a longer run. Without a match the result is an
        // empty string.
        EXPECT_TRUE(std::regex_search(mail, found, std::regex(R"(\b[A-HJ-NP-Z2-9]{10}\b)"))) << mail;
        return found.str();
    }
    /// Whether the service has logged a request with `part` in it; it logs once its reply is on its way, so
    /// this waits for the line that may be written just after the game has the reply.
    bool asked(std::string_view part) {
        // The lock is taken anew for each poll and released in between; held throughout, it would
        // block the log callback that adds the awaited line.
        return eventually([&] {
            const std::scoped_lock lock(mutex);
            return std::ranges::any_of(
                requests, [&](const std::string& line) { return line.find(part) != std::string::npos; });
        });
    }

    AppCredentials& credentials() { return game->app.appDelegate.appCredentials; }
    bool signedIn() { return game->app.appDelegate.isSignedIn(); }

    // The order of these members matters, as they are destroyed in reverse: the app goes first,
    // then the service, and only then the clock value, the list, the mutex and the folder that the
    // service uses.
    TempFolder data;
    std::mutex mutex;
    std::vector<std::string> requests;
    /// Still, so that a wait that the service asks for is not over before the next request.
    const std::chrono::system_clock::time_point now = std::chrono::system_clock::now();
    service::FamilyService service{{.data = data.path(),
                                    .clock = [this] { return now; },
                                    .log =
                                        [this](const std::string& line) {
                                            const std::scoped_lock lock(mutex);
                                            requests.push_back(line);
                                        }}};
    std::unique_ptr<Game> game;
};

TEST_F(SignInPopup, AFamilyMadeOnAnotherDeviceSignsInWithItsChildrenAndMeetsTheTitle) {
    // The capitals differ from the address the family was made with; the sign-in must succeed all
    // the same and store the lower-case form.
    signIn("Robin@Example.org", "Sesame1");
    EXPECT_EQ(game->overlay(), sceneNames::popSpinner);
    replies();

    EXPECT_EQ(game->currentScene(), sceneNames::title);
    EXPECT_EQ(game->overlay(), "");
    const Parent parent = credentials().getActiveParent();
    EXPECT_TRUE(parent.id);
    EXPECT_EQ(parent.email, "robin@example.org");
    EXPECT_EQ(parent.password, "Sesame1");
    EXPECT_THAT(credentials().getKids(),
                ElementsAre(Field(&Kid::nickname, "Mo"), Field(&Kid::nickname, "Lu")));
    EXPECT_TRUE(asked("GET /kids.json"));
    EXPECT_FALSE(game->app.state.get<PopSignInState>("popSignIn"));
}

TEST_F(SignInPopup, AWrongPasswordSaysSoAndTheFormComesBackAsTyped) {
    // Only the first letter's case differs from the real password: unlike the email, a password is
    // compared exactly.
    signIn("robin@example.org", "sesame1");
    replies();
    EXPECT_EQ(shownError(), game->app.localize("invalidPassword", "popError"));
    tap("btnContinue");

    EXPECT_EQ(game->overlay(), sceneNames::popSignIn);
    EXPECT_EQ(field("txfEmailField").getText(), "robin@example.org");
    EXPECT_EQ(field("txfPasswordField").getText(), "sesame1");
    EXPECT_FALSE(signedIn());
}

TEST_F(SignInPopup, APasswordResetWithTheMailedCodeThenASignInWithTheNewPassword) {
    fill("txfEmailField", "nobody@example.org");
    tap("btnForgot");
    replies();
    EXPECT_EQ(shownError(), game->app.localize("unknownEmail", "popError"));
    tap("btnContinue");
    tap("btnClose"); // Which forgets the form: it opens empty again.
    open(sceneNames::popSignIn);
    EXPECT_EQ(field("txfEmailField").getText(), "");

    fill("txfEmailField", "Robin@Example.org");
    tap("btnForgot");
    replies();
    ASSERT_EQ(game->overlay(), sceneNames::popResetPassword);
    fill("txfEmailedToken", mailedToken());
    fill("txfNewPasswordField", "Shells2");
    fill("txfConfirmNewPasswordField", "Shells3");
    tap("btnContinue");
    EXPECT_EQ(text("txtErrorMessage"), game->app.localize("errorMessage", "popResetPassword"));
    EXPECT_EQ(game->overlay(), sceneNames::popResetPassword) << "nothing sent";

    // The backspace takes the 3 off "Shells3" and the 2 makes it "Shells2", equal to the new
    // password, so this time the form is sent.
    tap("txfConfirmNewPasswordField");
    game->pressKey("backspace");
    game->type("2");
    tap("btnContinue");
    replies();
    EXPECT_EQ(game->overlay(), sceneNames::popSignIn);
    // Going back to the sign-in adds a third entry to the history; it does not remove the second.
    EXPECT_THAT(game->app.appController.popupHistory,
                ElementsAre(sceneNames::popSignIn, sceneNames::popResetPassword, sceneNames::popSignIn));
    EXPECT_EQ(field("txfEmailField").getText(), "Robin@Example.org");

    fill("txfPasswordField", "Shells2");
    tap("btnContinue");
    replies();
    EXPECT_EQ(game->currentScene(), sceneNames::title);
    EXPECT_EQ(credentials().getActiveParent().password, "Shells2");
}

// A wait is a failure like any other that is not a wrong password.
TEST_F(SignInPopup, AfterFiveWrongPasswordsEvenTheRightOneMustWait) {
    const auto tryPassword = [&](const std::string& password) {
        // Both texts are set outright, because after an error the form comes back with what the
        // previous try left in it.
        field("txfEmailField").setText("robin@example.org");
        field("txfPasswordField").setText(password);
        tap("btnContinue");
        replies();
    };
    // Tries "sesame1" to "sesame5", all wrong since the real one has a capital S. The sixth try is
    // right and still refused, with the general error rather than the one for a wrong password.
    for (int wrong = 1; wrong <= 5; ++wrong) {
        tryPassword("sesame" + std::to_string(wrong));
        EXPECT_EQ(shownError(), game->app.localize("invalidPassword", "popError")) << wrong;
        tap("btnContinue");
    }
    tryPassword("Sesame1");
    EXPECT_EQ(shownError(), game->app.localize("unknownError", "remoteError"));
    EXPECT_FALSE(signedIn());
}

TEST_F(SignInPopup, ABackKeyThatClosedTheSpinnerClosesNothingElseAndTheSignInIsStillStored) {
    signIn("robin@example.org", "Sesame1");
    game->pressBack(); // Only forgets the password field, typed in last.
    EXPECT_EQ(game->overlay(), sceneNames::popSpinner);
    game->pressBack();
    EXPECT_EQ(game->overlay(), sceneNames::popSignIn);
    // Another popup is opened while the request is still out. The late reply must store the parent
    // and both children, yet neither close this popup nor move on to the title.
    open(sceneNames::popConfirmation);
    replies();

    EXPECT_EQ(game->overlay(), sceneNames::popConfirmation);
    EXPECT_EQ(game->currentScene(), sceneNames::welcome);
    EXPECT_EQ(credentials().getActiveParent().email, "robin@example.org");
    EXPECT_EQ(credentials().getKids().size(), 2U);
}

TEST_F(SignInPopup, ChildrenThatArriveAfterTheParentWasForgottenAreDropped) {
    signIn("robin@example.org", "Sesame1");
    // Advances until the title shows, which means the parent has arrived, and stops there so that
    // signing out can come before the children are in. The later look at the service's log proves
    // that they were requested, so the empty list is not just a request never made.
    ASSERT_TRUE(eventually([&] {
        game->advance();
        return game->currentScene() == sceneNames::title;
    }));
    game->app.appDelegate.signOut(); // Before the children's reply.
    replies();
    EXPECT_TRUE(asked("GET /kids.json"));
    EXPECT_TRUE(credentials().getKids().empty());
}

TEST_F(SignInPopup, AServiceThatIsDownSlowOrTalksNonsenseGetsAReadableErrorAndNothingIsStored) {
    struct Case {
        std::string name;
        int status;
        std::string body;
        std::string error; ///< Of "remoteError".
        bool slow = false;
    };
    // A status of 0 stands for no service at all. The case with megabytes is well-formed JSON with
    // two strings of 3 << 20 = 3145728 characters each, so what is refused there is the size, not
    // the syntax.
    const Case cases[] = {
        {"down", 0, "", "networkError"},
        {"garbage", 200, "<html>hello", "parseError"},
        {"no parent", 200, R"({"hello": [1, 2]})", "parseError"},
        {"odd refusal", 422, R"(["zz"])", "unknownError"},
        {"a name and a nickname of megabytes", 200,
         nlohmann::json{{"id", 1},
                        {"name", std::string(3 << 20, 'n')},
                        {"email", "robin@example.org"},
                        {"kids", {{{"id", 2}, {"nickname", std::string(3 << 20, 'k')}}}}}
             .dump(),
         "parseError"},
        {"slow, after the family left", 503, "{}", "serviceUnavailable", true},
    };
    // A local of the test, while the app is a member of the fixture and would outlive it without
    // the reset at the end.
    FakeService nonsense;
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        nonsense.answer([each](const FakeService::Request& request) {
            if (each.slow && request.path.find("find_kid") != std::string::npos)
                std::this_thread::sleep_for(300ms);
            return FakeService::Reply{each.status, each.body};
        });
        start(each.status ? nonsense.url() : "http://127.0.0.1:1");
        signIn("robin@example.org", "Sesame1");
        if (each.slow) {
            game->pressBack(); // The spinner,
            game->pressBack(); // and the sign-in.
        }
        replies();
        EXPECT_EQ(shownError(), game->app.localize(each.error, "remoteError"));
        EXPECT_FALSE(signedIn());
    }
    game.reset(); // Its connections first, which the service would otherwise wait out.
}

} // namespace
} // namespace quillo
