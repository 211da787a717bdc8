/*
 * Builds the app on settings that point it at the service held beside it, steps it frame by frame
 * and lists the pictures it leaves.
 */
#include "tour_game.hpp"

#include <algorithm>

namespace quillo::devtools {
namespace {

// A remote host that the caller chose stays; only the built-in one gives way to the service.
Settings served(Settings settings, const std::string& url) {
    if (settings.remoteHost == builtinHost)
        settings.remoteHost = url;
    settings.analyticsHost = url;
    return settings;
}

} // namespace

TourGame::TourGame(Settings settings) : game(served(std::move(settings), service.url())) {}

Settings TourGame::tourSettings() {
    Settings settings;
    settings.runTests = true;
    settings.localeScreenShots = true;
    settings.skipIntroVideo = true;
    settings.logChannels = {{"test", "localize"}};
    return settings;
}

// Part of a frame counts as a whole one: 1.5 frames run two.
void TourGame::run(engine::Duration time) {
    for (; time > 0ms; time -= support::Driver::frameTime) {
        game.advance();
        game.awaitReplies();
    }
}

std::vector<std::string> TourGame::pictures() {
    std::vector<std::string> names;
    for (const auto& entry :
         std::filesystem::directory_iterator(game.engine().ports.system.folders().documents))
        if (entry.path().extension() == ".png")
            names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace quillo::devtools
