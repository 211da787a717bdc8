/*
 * Gives the sign-up tests their hands and eyes: it starts the app, fills the two steps as a user
 * would and reads back what is on screen. start() must have reached the welcome scene before
 * toStep1() can tap on; toStep2() builds on it and on fillStep1(), and fillRow() then works on
 * step 2. Nearly everything goes through tap(), which advances the game once so that the next call
 * finds the result.
 */
#include "sign_up_game.hpp"

#include "engine/display/text.hpp"

namespace quillo::signUpTest {

using namespace engine;

const Parent1 SignUpTest::robin{"Robin", "Robin@Example.org", "Sesame1", "1990"};

// The list is cleared and the listener attached before the app starts, so that no overlay of the
// new run is missed. A failed ASSERT leaves only this function, not the test that called it.
void SignUpTest::start(const std::string& host, PixelSize window, const std::string& language) {
    game.reset();
    Settings settings;
    settings.skipIntroVideo = true;
    settings.remoteHost = host;
    settings.analyticsHost = service.url();
    game = std::make_unique<support::Game>(settings, support::DriverOptions{.window = window});
    game->system().setLanguage(language);
    overlaysShown.clear();
    game->scope().on(
        game->engine().scenes.overlayShown,
        [this](const std::string& overlay, const std::string&) { overlaysShown.push_back(overlay); });
    game->app.start();
    game->awaitReplies();
    ASSERT_TRUE(game->advanceUntil([this] { return !game->app.appController.sceneHistory.empty(); }));
    ASSERT_EQ(game->currentScene(), sceneNames::welcome);
}

// A node counts as visible only if each of its ancestors is visible too.
bool SignUpTest::visible(std::string_view name) {
    for (const Node* node = &onScreen(name); node; node = node->parent())
        if (!node->isVisible)
            return false;
    return true;
}

void SignUpTest::tap(std::string_view name) {
    game->tap(shown(name));
    game->advance();
}

void SignUpTest::fill(std::string_view name, const std::string& typed) {
    tap(name);
    for (std::size_t at = 0; at < typed.size();) { // A key at a time, as people type.
        std::size_t end = at + 1;
        // Bytes of the form 10xxxxxx continue a UTF-8 character. For the four bytes F0 9F 90 9A,
        // end moves from 1 to 4 and they are typed in one call, never split.
        while (end < typed.size() && (static_cast<unsigned char>(typed[end]) & 0xc0) == 0x80)
            ++end;
        game->type(typed.substr(at, end - at));
        at = end;
    }
}

void SignUpTest::paste(std::string_view name, const std::string& text) {
    tap(name);
    game->type(text);
}

void SignUpTest::replies() {
    game->awaitReplies();
    game->advance();
}

std::string SignUpTest::shownError() {
    EXPECT_EQ(game->overlay(), sceneNames::popError);
    Scene* overlay = game->engine().scenes.overlay();
    const auto* message = overlay ? overlay->find<Text>("txtErrorMessage") : nullptr;
    return message ? message->text() : "";
}

void SignUpTest::fillStep1(const Parent1& parent) {
    const std::pair<const char*, std::string> rows[] = {{"txfNameField", parent.name},
                                                        {"txfEmailField", parent.email},
                                                        {"txfPasswordField", parent.password},
                                                        {"txfBirthdayField", parent.birthYear}};
    for (const auto& [name, typed] : rows)
        if (!typed.empty())
            fill(name, typed);
}

void SignUpTest::toStep2(const Parent1& parent) {
    toStep1();
    fillStep1(parent);
    tap("btnNext");
    ASSERT_EQ(game->currentScene(), sceneNames::addKid);
}

void SignUpTest::fillRow(int row, const Row& typed) {
    const std::string n = std::to_string(row);
    // Tapped only while the second row is hidden, so the row can be filled again later.
    if (row == 2 && !visible("kid2"))
        tap("btnAddKid2");
    fill("txfNicknameField" + n, typed.nickname);
    fill("txfMonthField" + n, typed.month);
    fill("txfYearField" + n, typed.year);
    game->pressKey("return"); // The last field of a row: the keyboard closes.
    game->advance(200ms);
    if (typed.boy) {
        // Aims at the middle of the switch's right half: between x = 100 and 200 that is 175.
        const Bounds both = onScreen("swcSex" + n).contentBounds();
        game->tap({both.xMax - both.width() / 4, both.centre().y});
        game->advance();
    }
}

} // namespace quillo::signUpTest
