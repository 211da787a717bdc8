#include "castle_play.hpp"

namespace support {

using namespace quillo;
using namespace quillo::castle;

namespace {

Settings withService(Settings settings, const FakeService& analytics) {
    settings.analyticsHost = analytics.url();
    settings.remoteHost = analytics.url();
    return settings;
}

} // namespace

CastlePlay::CastlePlay(Settings settings, DriverOptions options)
    : game((analyticsService.answer(500, ""), withService(std::move(settings), analyticsService)), options) {
    game.defineBlank(sceneNames::title);
    game.app.start();
    game.engine().scenes.gotoScene(sceneNames::title);
    game.advance(100ms);
}

Castle& CastlePlay::enter() {
    game.app.appController.forwardAction(
        {.gotoScene = sceneNames::metagame, .params = MetagameParams{"castle"}});
    EXPECT_TRUE(game.advanceUntil([&] {
        castle = dynamic_cast<Castle*>(game.scenes.activities.load("castle"));
        return castle && castle->rootGroup() && castle->isLevelRunning() && game.overlay().empty();
    }));
    return *castle;
}

void CastlePlay::leaveThroughTheHub() {
    game.pressBack();
    game.advance(1500ms);
}

void CastlePlay::tapCrab(const Crab& crab) {
    game.tap(crab.view->contentBounds().centre());
}

bool CastlePlay::play(const std::function<bool(const Crab&)>& taps, engine::Duration limit) {
    const engine::Duration end = game.engine().scheduler.now() + limit;
    while (castle->isLevelRunning()) {
        if (game.engine().scheduler.now() > end) {
            ADD_FAILURE() << "level " << *castle->getLevel() << " not won in time";
            return false;
        }
        if (castle->getTopPositions(true, false).empty()) {
            ADD_FAILURE() << "every column is closed to crabs at block " << castle->nextBlockIndex()
                          << " of level " << *castle->getLevel() << "_" << *castle->getTrial();
            return false;
        }
        const double now = game.engine().scheduler.now().count();
        const Crab* chosen = nullptr;
        for (const auto& crab : castle->crabs())
            if (crab->tappable && crab->view->isVisible && now - crab->responseTimer > 450 && taps(*crab))
                chosen = crab.get();
        if (chosen)
            tapCrab(*chosen);
        else
            game.advance();
    }
    return true;
}

std::vector<nlohmann::json> CastlePlay::records() {
    std::vector<nlohmann::json> found;
    for (const auto& row : game.app.appDelegate.analytics.analyticsDB().orm().selectAll({.order = "id"}))
        for (const auto& [name, value] : row)
            if (name == "data")
                found.push_back(nlohmann::json::parse(std::get<std::string>(value)));
    return found;
}

std::vector<std::string> CastlePlay::actions() {
    std::vector<std::string> names;
    for (const auto& record : records())
        names.push_back(record.value("action", ""));
    return names;
}

} // namespace support
