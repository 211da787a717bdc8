#pragma once

#include "application/scene_names.hpp"
#include "lib/storage/family.hpp"
#include "support/fake_service.hpp"
#include "support/game.hpp"
#include "support/logged_service.hpp"

#include <gtest/gtest.h>

#include <condition_variable>

namespace quillo::accountTest {

/// A child as the family's service and the save data hold it.
struct Child {
    std::string nickname;
    int level = 1; ///< In every activity.
};

/// A service on loopback that holds every reply until the test lets it go, as a slow network would.
class HeldService {
public:
    HeldService(int status, std::string body);
    ~HeldService() { release(); }

    std::string url() const { return fake_.url(); }
    void release();

private:
    std::mutex mutex_;
    std::condition_variable released_;
    bool open_ = false;
    support::FakeService fake_; ///< Last, so that it stops only once the replies are let go.
};

/// The account screen of a family that the service carried by the app knows, reached over loopback. The
/// family is made on the service first, as a sign-up would have made it.
class AccountTest : public testing::Test {
protected:
    std::string email = "robin@example.org"; ///< A test that makes several families gives each its own.
    static inline const std::string password = "Sesame1";

    /// With an account and these children in the slots 1 to n.
    void startWithAccount(const std::vector<Child>& children, int selected = 1);
    /// A family without an account: one child, and the name it gave.
    void startWithoutAccount(const std::string& name, const std::string& nickname);
    void openAccount();

    engine::Node& shown(std::string_view name) { return game->shown(name); }
    engine::Node& onScreen(std::string_view name) { return game->onScreen(name); }
    bool visible(std::string_view name);
    EditField& field(std::string_view name) { return dynamic_cast<EditField&>(shown(name)); }
    void tap(std::string_view name);
    void replies();
    std::string shownError();
    /// Signs out from the account screen and waits for the welcome screen.
    void signOut();

    AppCredentials& credentials() { return game->app.appDelegate.appCredentials; }
    AppSaveData& saveData() { return game->app.appDelegate.appSaveData; }
    std::vector<std::string> nicknames();
    /// What the service was asked, as "DELETE /kids/{id}.json 204", since the last call.
    std::vector<std::string> takeRequests();

    support::LoggedService service;
    std::unique_ptr<support::Game> game;

private:
    void startGame();
};

} // namespace quillo::accountTest
