#include "play_through.hpp"

#include "castle/castle_play.hpp"
#include "fishy/fishy_play.hpp"
#include "metagame/interaction/emotional_spine_interaction.hpp"
#include "pitchy/pitchy_play.hpp"
#include "tour_game.hpp"

namespace support {
namespace {

using namespace quillo;
using namespace std::chrono_literals;

const std::vector<std::string> allChannels{"all"};

Settings loud(Settings settings = {}) {
    settings.logChannels = allChannels;
    return settings;
}

/// Takes what one app of the path asked for and logged.
void keep(PlayThrough& path, const AssetRecord& record, Driver& driver) {
    path.asked.insert(record.asked.begin(), record.asked.end());
    path.missing.insert(record.missing.begin(), record.missing.end());
    const auto& printed = driver.system().printed;
    path.printed.insert(path.printed.end(), printed.begin(), printed.end());
    for (std::string& crash : driver.takeCrashes())
        path.crashes.push_back(std::move(crash));
}

bool onScreen(const engine::Node& node) {
    const engine::Vec2 at = node.contentBounds().centre();
    return node.isVisible && at.x > 100 && at.x < 1948 && at.y > 100 && at.y < 1436;
}

/// Taps a control of the screen or its popup, when it is there.
void tapShown(Game& game, std::string_view name) {
    if (const engine::Scene* overlay = game.engine().scenes.overlay(); overlay && overlay->find(name))
        return game.tap(*overlay->find(name));
    if (const engine::Scene* scene = game.engine().scenes.currentScene(); scene && scene->find(name))
        game.tap(*scene->find(name));
}

/// The film and the title, its kid picker and its gate, the screens and popups that the tour does not
/// reach; then into the hub, to each place with each character tapped and offered each gift in sight.
void startAndHub(PlayThrough& path) {
    Game game(loud({.disableMetagameAutoScrolling = true}));
    AssetRecord record(game);
    game.signIn();
    game.app.start();
    EXPECT_TRUE(game.advanceUntil([&] { return game.currentScene() == sceneNames::title; }, 60s));
    game.advance(3s);
    for (const char* control : {"btnKidPicker", "btnParentCorner", "btnPrivacyPolicy"}) {
        tapShown(game, control);
        game.advance(3s);
        EXPECT_NE(game.overlay(), "") << control << " opens its popup";
        game.pressBack();
        game.advance(1s);
    }
    AppController& navigation = game.app.appController;
    navigation.forwardAction({.gotoScene = sceneNames::moreApps});
    game.advance(2s);
    navigation.forwardAction({.gotoScene = sceneNames::title});
    game.advance(2s);
    for (const std::string& popup :
         {sceneNames::popEditKid, sceneNames::popWebDialog, sceneNames::popSpinner}) {
        navigation.forwardAction({.showOverlay = popup});
        game.advance(2s);
        navigation.backAction({.removeOverlay = true});
        game.advance(500ms);
    }

    // A touch anywhere else on the title, here on the gull, leads into the hub.
    tapShown(game, "spnGull");
    EXPECT_TRUE(game.advanceUntil(
        [&] { return game.currentScene() == sceneNames::metagame && game.overlay().empty(); }));
    game.advance(2s);
    auto& scene = dynamic_cast<metagame::MetagameScene&>(*game.engine().scenes.currentScene());
    for (int place = 1; place <= static_cast<int>(game.scenes.metagame.settings().snapPoints.size());
         ++place) {
        scene.world.snapTo(place);
        game.advance(1500ms);
        for (const auto& interaction : scene.interactions)
            if (interaction->view && !interaction->onActivated && onScreen(*interaction->view)) {
                game.tap(*interaction->view);
                game.advance(4s);
            }
        for (const auto& interaction : scene.interactions)
            if (interaction->view && interaction->takesGifts() && onScreen(*interaction->view))
                for (const auto& gift : scene.gifts.objects())
                    if (gift->view && onScreen(*gift->view)) {
                        game.drag(gift->view->contentBounds().centre(),
                                  interaction->view->contentBounds().centre(), 500ms);
                        game.advance(4s);
                    }
    }
    game.pressBack();
    game.advance(2s);
    keep(path, record, game);
}

/// A start in each language, which copies the pages for grown-ups in that language.
void startInEveryLanguage(PlayThrough& path) {
    for (const char* language : {"en", "de", "fr", "es", "ja"}) {
        Game game(loud());
        AssetRecord record(game);
        game.system().setLanguage(language);
        game.app.start();
        game.advance(1s);
        keep(path, record, game);
    }
}

/// The grown-ups' screens in every language, as the screenshot tour walks them.
void tour(PlayThrough& path) {
    devtools::TourGame tour(loud(devtools::TourGame::tourSettings()));
    AssetRecord record(tour.game);
    tour.game.app.start();
    tour.run(335s);
    keep(path, record, tour.game);
}

/// A game's scripted child, outside the test framework's own run: level one to its celebration and into
/// level two, then the last level to the finale, and out.
template <class Play>
struct Child : Play {
    Child() : Play(loud()) {}
    void TestBody() override {}

    void play(PlayThrough& path, int lastLevel) {
        AssetRecord record(this->game);
        auto& activity = this->enter();
        EXPECT_TRUE(this->winLevel());
        EXPECT_TRUE(this->game.advanceUntil([&] { return activity.isLevelRunning(); }, 20s));
        activity.changeLevel(lastLevel, 1);
        this->game.advance(2500ms);
        EXPECT_TRUE(this->winLevel());
        const auto finale = [this] {
            const auto* view = this->game.root().template find<FinaleView>("");
            return view && view->isVisible;
        };
        EXPECT_TRUE(this->game.advanceUntil(finale, 20s)) << "the last level ends with the finale";
        this->game.advance(5s);
        this->game.pressBack();
        this->game.advance(2s);
        keep(path, record, this->game);
    }
};

struct Builder : CastlePlay {
    using CastlePlay::CastlePlay;
    bool winLevel() { return buildTheCastle(); }
};

} // namespace

const PlayThrough& playThrough() {
    static const PlayThrough path = [] {
        PlayThrough played;
        startAndHub(played);
        startInEveryLanguage(played);
        tour(played);
        Child<Builder>().play(played, 15);
        Child<FishyPlay>().play(played, 45);
        Child<PitchyPlay>().play(played, 51);
        return played;
    }();
    return path;
}

} // namespace support
