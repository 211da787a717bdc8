/*
 * Boots the app against a local server that answers 500, then lets a test read what a game queued
 * for analytics and count what is still alive. The title scene is defined blank before it is
 * entered, and 100 ms pass before the test body begins.
 */
#include "support/activity_play.hpp"

namespace support {

using namespace quillo;

namespace {

Settings withService(Settings settings, const FakeService& analytics) {
    settings.analyticsHost = analytics.url();
    settings.remoteHost = analytics.url();
    return settings;
}

// The group counts itself: an empty one gives 1, one with two leaves 3.
std::size_t nodes(const engine::Group& group) {
    std::size_t count = 1;
    for (const auto& child : group.children())
        if (const auto* inner = dynamic_cast<const engine::Group*>(child.get()))
            count += nodes(*inner);
        else
            ++count;
    return count;
}

} // namespace

// The comma operator runs answer() before the app is constructed; analyticsService is declared
// ahead of game, so it already listens.
ActivityPlay::ActivityPlay(Settings settings, DriverOptions options)
    : game((analyticsService.answer(500, ""), withService(std::move(settings), analyticsService)), options) {
    game.defineBlank(sceneNames::title);
    game.app.start();
    game.engine().scenes.gotoScene(sceneNames::title);
    game.advance(100ms);
}

std::vector<nlohmann::json> ActivityPlay::records(const std::string& activity) {
    std::vector<nlohmann::json> found;
    for (const auto& row : game.app.appDelegate.analytics.analyticsDB().orm().selectAll({.order = "id"}))
        for (const auto& [name, value] : row)
            if (name == "data") {
                auto record = nlohmann::json::parse(std::get<std::string>(value));
                if (record.value("activity", "") == activity)
                    found.push_back(std::move(record));
            }
    return found;
}

ActivityPlay::Traces ActivityPlay::traces() {
    return {game.engine().scheduler.pendingCount(), game.app.spineManager.viewCount(), nodes(game.root())};
}

} // namespace support
