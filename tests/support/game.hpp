#pragma once

#include "application/app.hpp"
#include "scenes/game_scenes.hpp"
#include "support/driver.hpp"

namespace support {

/// The whole app under a driver, with all its scenes defined. Start it with `app.start()`.
class Game : public Driver {
public:
    explicit Game(quillo::Settings settings = {}, const DriverOptions& options = {});

    quillo::App app;
    quillo::GameScenes scenes;

    /// Defines an empty screen or popup, for a test that needs only something of that name.
    void defineBlank(const std::string& sceneName);

    /// Stores a parent record, as an earlier run would have. Comes before the start.
    void signIn();

    std::string currentScene() { return engine().scenes.currentName(); }

    /// By name: on the overlay when one is up and has it, else on the screen. Throws when neither has it.
    engine::Node& shown(std::string_view name);
    /// By name, on the screen beneath any overlay. Throws when it has none.
    engine::Node& onScreen(std::string_view name);
    std::string overlay() { return engine().scenes.overlayName(); }

    /// The console's lines that hold these words.
    std::vector<std::string> logged(std::string_view words);
};

} // namespace support
