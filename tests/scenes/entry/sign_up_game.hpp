#pragma once

#include "application/scene_names.hpp"
#include "support/game.hpp"
#include "support/logged_service.hpp"

#include <gmock/gmock.h>

namespace quillo::signUpTest {

/// What step 1 is given.
struct Parent1 {
    std::string name;
    std::string email;
    std::string password;
    std::string birthYear;
};

/// A row of step 2, as typed; `boy` taps the switch's other half.
struct Row {
    std::string nickname;
    std::string month;
    std::string year;
    bool boy = false;
};

/// A fresh app without a family, on the welcome screen, before the family service that it carries, reached
/// over loopback. The service lives as long as the test; the app may be started again on another host.
class SignUpTest : public testing::Test {
protected:
    SignUpTest() { start(service.url()); }

    void start(const std::string& host, engine::PixelSize window = {1024, 768},
               const std::string& language = "en");

    engine::Node& shown(std::string_view name) { return game->shown(name); }
    engine::Node& onScreen(std::string_view name) { return game->onScreen(name); }
    EditField& field(std::string_view name) { return dynamic_cast<EditField&>(onScreen(name)); }
    bool visible(std::string_view name);

    void tap(std::string_view name);
    /// Types a character at a time.
    void fill(std::string_view name, const std::string& typed);
    void paste(std::string_view name, const std::string& text);
    void replies();

    /// The error popup's message, failing when none is up.
    std::string shownError();
    std::string popError(const std::string& key) const { return game->app.localize(key, "popError"); }
    /// What a request refused for one field shows.
    std::string refusal(const std::string& field) const { return game->app.localize(field, "remoteError"); }

    void toStep1() { tap("btnContinue"); }
    void fillStep1(const Parent1& parent);
    /// Step 1 filled and its Next pressed.
    void toStep2(const Parent1& parent);
    void fillRow(int row, const Row& typed);

    /// What the service was asked of parents and children, as "POST /kids.json 201".
    std::vector<std::string> requests() { return service.familyRequests(); }
    AppCredentials& credentials() { return game->app.appDelegate.appCredentials; }

    static const Parent1 robin;

    /// Every overlay shown since the start: a quick reply may have closed the spinner already.
    std::vector<std::string> overlaysShown;

    support::LoggedService service;
    std::unique_ptr<support::Game> game;
};

} // namespace quillo::signUpTest
