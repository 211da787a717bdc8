/*
 * Checks that the texts families see exist in five languages and fit where they are drawn. One
 * test starts a signed-in game for each language, walks its screens and popups with
 * showEveryScreen and measures their texts with expectTextsFit. The other runs the app against a
 * family service in the same process and has the formatter word the service's refusals. Both turn
 * on the "localize" log channel and then expect missingTexts to find nothing in the log.
 */
#include "application/scene_names.hpp"
#include "lib/rest/formatter.hpp"
#include "service/family_service.hpp"
#include "support/game.hpp"

#include <gmock/gmock.h>

namespace quillo {
namespace {

using namespace engine;
using testing::IsEmpty;
using Names = std::vector<std::string>;
using nlohmann::json;

const Names languages{"en", "de", "fr", "es", "ja"};

/// The screens that families see; one that the game does not define yet is left out.
const Names screens{sceneNames::welcome, sceneNames::title, sceneNames::createAccount, sceneNames::addKid,
                    sceneNames::account, sceneNames::about, sceneNames::moreApps,      sceneNames::support};
const Names popups{
    sceneNames::popConfirmation, sceneNames::popError,           sceneNames::popSpinner,
    sceneNames::popWebDialog,    sceneNames::popKidPicker,       sceneNames::popMathGate,
    sceneNames::popEmailDetail,  sceneNames::popParentAgeDetail, sceneNames::popBirthdateDetail,
    sceneNames::popSignIn,       sceneNames::popResetPassword,   sceneNames::popEditKid,
    sceneNames::popParentMenu};

/// Texts that the screens look up only when something fails, by group.
const std::map<std::string, Names> errorTexts{
    {"popError",
     {"allFields", "ineligible", "invalidChildAge", "nickname", "moreKids", "invalidPassword", "unknownEmail",
      "requestErrorMessage", "parentAccount", "emailNotConfigured"}},
    {"remoteError",
     {"notAuthorized", "serverError", "serviceUnavailable", "networkError", "parseError", "unknownError"}},
};

/// What the screens showed in the language file's stead.
Names missingTexts(support::Game& game) {
    return game.logged("no text for");
}

/// Where the glyphs of a text lie on the screen.
Bounds inkOf(const Text& text) {
    // The ink is measured from the corner of the box, so it is shifted there before the transform:
    // a box at (10, 20) with ink from (2, 3) starts at (12, 23).
    const Bounds box = text.localBounds();
    const Bounds ink = text.layout().ink();
    return text.contentTransform()(
        {box.xMin + ink.xMin, box.yMin + ink.yMin, box.xMin + ink.xMax, box.yMin + ink.yMax});
}

// Cutting the inner bounds to the outer ones leaves them unchanged only when nothing sticks out;
// equal bounds count as held.
bool holds(const Bounds& outer, const Bounds& inner) {
    return outer.intersection(inner) == inner;
}

/// Texts that run out of their boxes: a label beyond the button that it is centred on or on two lines, glyphs
/// beyond the width that their lines wrap at or below the box's foot.
void expectTextsFit(const Group& group, const std::string& screen) {
    const auto where = [&](const Text& text) {
        return screen + " " + text.name + " \"" + text.text() + "\"";
    };
    for (const auto& child : group.children()) {
        if (const auto* text = dynamic_cast<const Text*>(child.get()); text && !text->text().empty()) {
            // Without a positive width there is no wrapping edge to hold the glyphs to.
            if (text->style().width > 0) {
                // The ink is measured after the transform, so the width is scaled to match: 200 at
                // a scale of 1.5 allows 300, and 4 more as tolerance.
                const double width = text->style().width * text->contentTransform().largestScale();
                EXPECT_LE(inkOf(*text).width(), width + 4) << where(*text);
            }
            // Both sides are in the layout's own units here, so neither is scaled.
            if (text->boxHeight > 0) {
                EXPECT_LE(text->layout().ink().yMax, text->boxHeight + 1) << where(*text);
            }
        }
        const auto* inner = dynamic_cast<const Group*>(child.get());
        if (!inner)
            continue;
        // Goes down before the name is looked at, so texts in groups of any name are measured.
        expectTextsFit(*inner, screen);
        if (!inner->name.ends_with("Group"))
            continue;
        // Drops the five letters of "Group": "okGroup" gives "ok", whose button is the child "ok"
        // and whose label is "okLabel". A group without both is passed over.
        const std::string control = inner->name.substr(0, inner->name.size() - 5);
        const Node* button = inner->find(control);
        const Text* label = inner->find<Text>(control + "Label");
        if (!button || !label || label->text().empty())
            continue;
        const Bounds face = button->contentBounds();
        // A label whose centre lies off the button, such as one set below it, is not held to the
        // face.
        if (face.contains(label->contentBounds().centre())) {
            // Growing by a negative amount shrinks the face, so the glyphs must keep a margin from
            // its edge.
            EXPECT_TRUE(holds(face.grown(-12), inkOf(*label))) << where(*label);
            // One line stays under twice the font size: at size 40 the label must be less than 80
            // high.
            EXPECT_LT(label->textSize().height, 2 * label->style().size)
                << "more than a line: " << where(*label);
        }
    }
}

/// Shows every screen and popup that the game defines, the popups over the title, and looks at each.
void showEveryScreen(support::Game& game, const std::function<void(const Scene&)>& look) {
    SceneManager& scenes = game.engine().scenes;
    AppController& navigation = game.app.appController;
    for (const std::string& screen : screens)
        if (scenes.knows(screen)) {
            navigation.forwardAction({.gotoScene = screen});
            game.advance(500ms);
            look(*scenes.currentScene());
        }
    // The loop above ends on whichever known screen comes last, so the title is brought back for
    // the popups to open over.
    if (scenes.knows(sceneNames::title)) {
        navigation.forwardAction({.gotoScene = sceneNames::title});
        game.advance(500ms);
    }
    for (const std::string& popup : popups)
        if (scenes.knows(popup)) {
            navigation.forwardAction({.showOverlay = popup});
            game.advance(500ms);
            // A popup that is not up after half a second is skipped rather than dereferenced.
            if (scenes.overlay())
                look(*scenes.overlay());
            // Taken away before the next one is shown, so that each popup is looked at by itself.
            navigation.backAction({.removeOverlay = true});
            game.advance(100ms);
        }
}

TEST(ShippedTexts, EveryScreenFindsItsTextsInEveryLanguageAndTheyFitTheirBoxes) {
    for (const std::string& language : languages) {
        SCOPED_TRACE(language);
        // A new game for each language starts with an empty log, so a missing text is reported
        // under the language that lacks it.
        support::Game game({.logChannels = Names{"localize"}});
        game.system().setLanguage(language);
        game.signIn();
        game.app.start();
        game.advance(5s);

        showEveryScreen(game, [&](const Scene& scene) { expectTextsFit(scene, scene.name); });
        // The walk does not provoke these failures, so their texts are looked up directly, key
        // first and group second.
        for (const auto& [group, keys] : errorTexts)
            for (const std::string& key : keys)
                game.app.localize(key, group);
        EXPECT_THAT(missingTexts(game), IsEmpty());
    }
}

/// The whole app against the service that it carries, over loopback.
class ServiceRefusals : public testing::Test {
protected:
    ServiceRefusals() {
        Settings settings;
        settings.remoteHost = settings.analyticsHost = service.url();
        settings.logChannels = Names{"localize"};
        game = std::make_unique<support::Game>(settings);
        game->app.start();
        // Lets the requests that starting the app sends be answered before a test sends its own.
        game->awaitReplies();
    }

    // Sends one request and waits for its reply. The callback writes to a local by reference, so
    // the wait must come before the return; when no reply came, the result is a default one.
    RestResult send(const std::string& method, const std::string& path, const json& body) {
        std::optional<RestResult> result;
        game->app.appDelegate.restua.postData(service.url() + path, body, method,
                                              [&](const RestResult& reply) { result = reply; });
        game->awaitReplies();
        return result.value_or(RestResult{});
    }

    // Members are destroyed in reverse order: the game goes first, then the service it talks to,
    // and last the folder where the service keeps its data. Reordering them would break that.
    support::TempFolder data;
    service::FamilyService service{{.data = data.path()}};
    std::unique_ptr<support::Game> game;
};

TEST_F(ServiceRefusals, EachFieldThatTheServiceRefusesReadsAsASentenceInEveryLanguage) {
    const json parent{{"name", "Robin"}, {"email", "robin@example.org"}, {"password", "Sesame1"}};
    // This account must be made first: the same request is sent again below to be refused, and the
    // change of email needs the id from this reply.
    const RestResult made = send("POST", "/parents.json", parent);
    ASSERT_TRUE(made.success) << made.data;

    // A fresh email keeps the existing account from being the cause, which leaves the blank
    // nickname to be refused.
    json kids = parent;
    kids["email"] = "kim@example.org";
    kids["kids"] =
        json::array({{{"nickname", "  "}, {"gender", "F"}, {"birthYear", 2020}, {"birthMonth", 5}}});
    json newEmail = parent;
    newEmail["newEmail"] = "robin at home";
    const std::vector<RestResult> refusals{
        send("POST", "/parents.json", json::object()),
        send("POST", "/parents.json", parent),
        send("POST", "/parents.json", kids),
        send("PUT", "/parents/" + made.data["id"].dump() + ".json", newEmail),
        send("PUT", "/parents/password.json", {{"email", "robin@example.org"}}),
        send("POST", "/kids.json", json::object()),
        send("POST", "/analytics.json", json::object()),
    };
    // Any other status would mean that the request failed for another reason, or was accepted, and
    // the check of the wording would prove nothing.
    for (const RestResult& refusal : refusals)
        ASSERT_EQ(refusal.status, 422) << refusal.data;

    // The refusals are fetched once and worded again in each language; clearing the console first
    // keeps one language's misses out of the next one's result.
    for (const std::string& language : languages) {
        SCOPED_TRACE(language);
        game->system().printed.clear();
        game->app.appDelegate.vocalith.init(language);
        for (const RestResult& refusal : refusals)
            game->app.formatter.errors(refusal.data);
        EXPECT_THAT(missingTexts(*game), IsEmpty());
    }
}

} // namespace
} // namespace quillo
