#include "support/game.hpp"

#include "application/scene_view.hpp"

namespace support {

Game::Game(quillo::Settings settings, const DriverOptions& options)
    : Driver(options), app(engine(), std::move(settings)), scenes(app) {}

void Game::defineBlank(const std::string& sceneName) {
    quillo::defineScreen<quillo::SceneController>(app, sceneName, {});
}

void Game::signIn() {
    app.appDelegate.appSaveData.load();
    app.appDelegate.appSaveData.setParent({.name = "Robin"});
}

std::vector<std::string> Game::logged(std::string_view words) {
    std::vector<std::string> lines = system().printed;
    std::erase_if(lines, [&](const std::string& line) { return line.find(words) == std::string::npos; });
    return lines;
}

} // namespace support
