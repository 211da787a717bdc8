/*
 * Brings a family to the account screen against a service on loopback and gives the tests their
 * taps, waits and readings. The family is first saved on the service, its reply is then stored in
 * the app, and the screen is opened last, so that it finds everything in place. The setup's
 * requests are dropped at that point, so a test sees just its own. A second kind of service holds
 * its replies back until it is released.
 */
#include "account_game.hpp"

#include "engine/display/text.hpp"
#include "lib/rest/family_records.hpp"
#include "lib/rest/parent_model.hpp"

#include <regex>

namespace quillo::accountTest {

using namespace engine;

HeldService::HeldService(int status, std::string body) {
    // Each request waits here until the flag is set. The wait tests the flag itself, so a release
    // that came before the request is not missed and a chance wake-up does not let the reply go.
    // Once released, later requests are answered without waiting.
    fake_.answer([this, reply = support::FakeService::Reply{status, std::move(body)}](const auto&) {
        std::unique_lock lock(mutex_);
        released_.wait(lock, [this] { return open_; });
        return reply;
    });
}

void HeldService::release() {
    {
        // The flag changes under the lock; otherwise a waiter could test it, miss the change and
        // go to sleep after the wake-up call.
        const std::scoped_lock lock(mutex_);
        open_ = true;
    }
    // Wakes every held request, with the lock already given back so that they can take it.
    released_.notify_all();
}

void AccountTest::startGame() {
    Settings settings;
    settings.skipIntroVideo = true;
    // Both hosts point at the loopback service, so reports go there as well.
    settings.remoteHost = settings.analyticsHost = service.url();
    game = std::make_unique<support::Game>(settings);
    game->app.start();
    game->awaitReplies();
    // The first scene may take some ticks to arrive; the history is empty until then.
    ASSERT_TRUE(game->advanceUntil([this] { return !game->app.appController.sceneHistory.empty(); }));
}

void AccountTest::startWithAccount(const std::vector<Child>& children, int selected) {
    startGame();
    std::vector<Kid> kids;
    kids.reserve(children.size());
    for (const Child& child : children)
        kids.push_back(
            {.nickname = child.nickname, .gender = Gender::female, .birthYear = 2020, .birthMonth = 5});
    // Stays empty until an answer comes, which tells a missing reply from a refused one. The
    // callback writes to this local variable, so the reply has to be awaited before the method
    // ends.
    std::optional<RestResult> reply;
    ParentModel(game->app.appDelegate.restua)
        .save({.name = "Robin", .email = email, .password = password, .kids = kids, .app = "quillo"},
              [&reply](const RestResult& result) { reply = result; });
    game->awaitReplies();
    game->advance();
    ASSERT_TRUE(reply && reply->success) << (reply ? reply->data.dump() : "no reply");
    Parent parent = parentFromJson(reply->data);
    // Set from what was sent, so that the stored parent holds the password that later requests and
    // checks rely on.
    parent.password = password;
    credentials().setActiveParent(parent, "Other");
    credentials().setSelectedKidIndex(selected);
    const ActivityKeys& keys = game->app.settings().activityKeys;
    // Slots count from 1 and the children from 0: slot 2 takes children[1].
    for (int slot = 1; slot <= std::ssize(children); ++slot)
        for (const std::string& key : {keys.castle, keys.fishy, keys.pitchy, keys.metagame})
            saveData().setKidActivityLevel(key, children[slot - 1].level, slot);
    openAccount();
}

// The child is saved without a parent, and the parent stored in the app has a name but no id,
// address or password.
void AccountTest::startWithoutAccount(const std::string& name, const std::string& nickname) {
    startGame();
    std::optional<RestResult> reply;
    KidModel(game->app.appDelegate.restua)
        .save({.nickname = nickname, .gender = Gender::male, .birthYear = 2021, .birthMonth = 3},
              [&reply](const RestResult& result) { reply = result; });
    game->awaitReplies();
    game->advance();
    ASSERT_TRUE(reply && reply->success);
    credentials().setParentData({.name = name});
    credentials().setKid(kidFromJson(reply->data), 1, "Other");
    openAccount();
}

void AccountTest::openAccount() {
    game->app.appController.forwardAction({.gotoScene = sceneNames::account});
    game->advance(1500ms);
    ASSERT_EQ(game->currentScene(), sceneNames::account);
    // Drops the requests made so far, so that a test's first call returns just what the test
    // itself caused.
    takeRequests();
}

bool AccountTest::visible(std::string_view name) {
    return onScreen(name).isShown();
}

void AccountTest::tap(std::string_view name) {
    game->tap(shown(name));
    game->advance();
}

void AccountTest::replies() {
    game->awaitReplies();
    game->advance(100ms);
}

void AccountTest::signOut() {
    tap("btnSignOut");
    tap("btnConfirm");
    game->advance(1500ms);
    ASSERT_EQ(game->currentScene(), sceneNames::welcome);
}

std::string AccountTest::shownError() {
    // A missing popup fails here, and the empty string returned then spares the caller a null
    // pointer.
    EXPECT_EQ(game->overlay(), sceneNames::popError);
    Scene* overlay = game->engine().scenes.overlay();
    const auto* message = overlay ? overlay->find<Text>("txtErrorMessage") : nullptr;
    return message ? message->text() : "";
}

std::vector<std::string> AccountTest::nicknames() {
    std::vector<std::string> names;
    // An empty slot gives "", so the place in the list still tells the slot.
    for (int slot = 1; slot <= kidSlots; ++slot)
        names.push_back(credentials().getKid(slot) ? credentials().getKid(slot)->nickname : "");
    return names;
}

std::vector<std::string> AccountTest::takeRequests() {
    std::vector<std::string> requests = service.takeFamilyRequests();
    // The ids differ from run to run, so "/kids/17.json" becomes "/kids/{id}.json". A path without
    // a number, such as "/parents.json", stays as it is.
    for (std::string& line : requests)
        line = std::regex_replace(line, std::regex("/[0-9]+\\.json"), "/{id}.json");
    return requests;
}

} // namespace quillo::accountTest
