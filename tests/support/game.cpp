/*
 * Builds the app on the driver's engine and looks things up in its scenes by name. The Driver base
 * is constructed first, so the engine exists when the app takes it.
 */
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

// An overlay that lacks the name doesn't end the search; it falls through to the screen beneath,
// and onScreen() does the throwing.
engine::Node& Game::shown(std::string_view name) {
    engine::Scene* overlay = engine().scenes.overlay();
    engine::Node* found = overlay ? overlay->find(name) : nullptr;
    return found ? *found : onScreen(name);
}

engine::Node& Game::onScreen(std::string_view name) {
    engine::Scene* scene = engine().scenes.currentScene();
    engine::Node* found = scene ? scene->find(name) : nullptr;
    if (!found)
        throw std::logic_error("No " + std::string(name) + " on " + currentScene());
    return *found;
}

std::vector<std::string> Game::logged(std::string_view words) {
    // Filters a copy, so the console record stays whole for later calls.
    std::vector<std::string> lines = system().printed;
    std::erase_if(lines, [&](const std::string& line) { return line.find(words) == std::string::npos; });
    return lines;
}

} // namespace support
