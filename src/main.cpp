#include "application/app.hpp"
#include "devtools/app_test.hpp"
#include "lib/utils/asset_folders.hpp"
#include "lib/utils/logger.hpp"
#include "platform/desktop_system.hpp"
#include "platform/devices.hpp"
#include "platform/event_loop.hpp"
#include "platform/own_library.hpp"
#include "platform/side_thread.hpp"
#include "scenes/game_scenes.hpp"
#include "service/service_module.hpp"

#include <CLI/CLI.hpp>

#include <iostream>
#include <utility>

namespace {

struct Options {
    quillo::Launch launch;
    std::optional<std::string> settings;
    std::optional<std::string> documents;
    std::optional<std::string> assets;
    platform::WindowOptions window{.title = "Quillo"};
};

engine::PixelSize parseSize(const std::string& text) {
    engine::PixelSize size;
    char times = 0;
    std::istringstream stream(text);
    stream >> size.width >> times >> size.height;
    const auto isSane = [](int side) { return side >= 64 && side <= 8192; };
    if (!stream || !stream.eof() || times != 'x' || !isSane(size.width) || !isSane(size.height))
        throw CLI::ValidationError("--size", "expected a size such as 1024x768, each side from 64 to 8192");
    return size;
}

void describe(CLI::App& commandLine, Options& options) {
    commandLine.add_option("URL", options.launch.url, "A launch URL, such as quillo://activity/castle")
        ->type_name("");
    commandLine
        .add_option("--activity", options.launch.activity, "Start in castle, fishy, pitchy or metagame")
        ->type_name("KEY");
    commandLine.add_option("--settings", options.settings, "A JSON object of settings")->type_name("FILE");
    commandLine.add_option("--documents", options.documents, "Where the family's data lies")
        ->type_name("DIR");
    commandLine.add_option("--assets", options.assets, "Where the baked assets lie")->type_name("DIR");
    commandLine
        .add_option_function<std::string>(
            "--size", [&](const std::string& text) { options.window.size = parseSize(text); },
            "The window's size")
        ->type_name("WxH");
    commandLine.add_flag("--fullscreen", options.window.fullscreen, "Fill the display");
}

engine::Folders foldersOf(const Options& options) {
    namespace fs = std::filesystem;
    const fs::path assets = options.assets ? fs::absolute(*options.assets) : platform::defaultAssetsFolder();
    std::error_code error;
    if (const fs::directory_iterator listing(assets, error); error)
        throw std::runtime_error("Cannot read the assets folder " + assets.string() + ": " + error.message());
    return {assets,
            options.documents ? fs::absolute(*options.documents) : platform::defaultDocumentsFolder()};
}

void showIcon(platform::Window& window, engine::Engine& engine) {
    const auto file = engine.ports.system.folders().resource(quillo::assets::imgDir + "icon.png");
    try {
        window.setIcon(engine.ports.images.decode(file));
    } catch (const std::runtime_error& error) {
        engine.diagnostics.problem.emit("Could not load the icon " + file.string() + ": " + error.what());
    }
}

/// The family service that the app carries, in a library of its own.
using Service = std::unique_ptr<service::FamilyService, void (*)(service::FamilyService*)>;

const service::Module& serviceModule() {
    const auto entry = reinterpret_cast<decltype(&quilloServiceModule)>(platform::entryOfOwnLibrary(
        "libquillo-service.so", QUILLO_SERVICE_MODULE, "quilloServiceModule", "Cannot load the service"));
    return *entry();
}

/// Serves the hosts that the settings leave to the family service that the app carries, if it can start.
Service serveBuiltinHosts(quillo::Settings& settings, const engine::Folders& folders) {
    std::vector<std::string*> hosts;
    for (std::string* host : {&settings.remoteHost, &settings.analyticsHost})
        if (*host == quillo::builtinHost)
            hosts.push_back(host);
    if (hosts.empty())
        return {nullptr, nullptr};
    service::ServiceOptions options{.data = folders.documents / "service"};
    if (settings.runTests && settings.localeScreenShots) // The tour asks for this parent's reset token.
        options.readyParent = service::ReadyParent{std::string(quillo::devtools::tourParentName),
                                                   std::string(quillo::devtools::tourParentEmail)};
    Service service{nullptr, nullptr};
    try {
        const service::Module& module = serviceModule();
        service = Service(module.start(std::move(options)), module.stop);
        for (std::string* host : hosts)
            *host = module.url(*service);
    } catch (const std::runtime_error& error) {
        // A full or read-only documents folder must not keep a child from playing: the game goes on as
        // if offline, towards a port that refuses at once.
        std::cerr << "quillo: playing without the family service: " << error.what() << '\n';
        for (std::string* host : hosts)
            *host = "http://127.0.0.1:0";
        return {nullptr, nullptr};
    }
    return service;
}

void play(const Options& options, quillo::Settings settings, engine::System& system) {
    // The service opens its data while the window's renderer is made: loading its libraries any sooner
    // would hold up the window's own. The hosts are settled before the app reads them.
    Service service{nullptr, nullptr};
    std::optional<platform::SideThread> serving;
    platform::WindowOptions window = options.window;
    window.opened = [&] {
        serving.emplace("opening the service",
                        [&] { service = serveBuiltinHosts(settings, system.folders()); });
    };
    platform::Devices devices(window, platform::Speakers::on);
    serving->await();
    engine::Engine engine(devices.ports(system));
    quillo::App app(engine, std::move(settings));
    const quillo::GameScenes scenes(app);
    const quillo::devtools::AppTest tests(app);

    // Requests wait for the first frame: the HTTP client's library, loaded beside the start, slows it about
    // as much as loading it before would.
    devices.http->hold();
    app.start(options.launch);
    // After the first frame, which nothing should hold up.
    engine::Scope iconScope(engine.scheduler);
    iconScope.on(engine.presented, [&, shown = false]() mutable {
        if (!std::exchange(shown, true)) {
            showIcon(devices.window, engine);
            devices.http->load();
        }
    });
    platform::runEventLoop(engine, devices.window);
}

void play(const Options& options) {
    // What can be refused is read before the window opens.
    quillo::Settings settings =
        options.settings ? quillo::loadSettings(*options.settings) : quillo::Settings{};
    const auto system = platform::makeSystem(foldersOf(options), settings.storeUrl);
    try {
        play(options, std::move(settings), *system);
    } catch (const std::exception& error) {
        // Once the family's folder stands, an error that ends the game is a crash like any other.
        quillo::Logger(*system).dumpLog(error.what());
        throw;
    }
}

} // namespace

int main(int argc, char** argv) {
    CLI::App commandLine("Quillo, a seaside learning game for small children.", "quillo");
    try {
        Options options;
        describe(commandLine, options);
        commandLine.parse(argc, argv);
        play(options);
        return EXIT_SUCCESS;
    } catch (const CLI::Success& help) {
        return commandLine.exit(help);
    } catch (const std::exception& error) {
        std::cerr << "quillo: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
