#include "baker/bakery.hpp"

#include <CLI/CLI.hpp>

#include <iostream>

int main(int argc, char** argv) try {
    baker::Path art = QUILLO_ART;
    baker::Path assets = QUILLO_ASSETS;
    CLI::App app("Bakes what has changed in the art folder into the game's assets.");
    app.add_option("--art", art, "The sources")->capture_default_str();
    app.add_option("--assets", assets, "Where the baked files go")->capture_default_str();
    CLI11_PARSE(app, argc, argv);

    const baker::Outcome outcome = baker::bake(art, assets);
    if (const auto count = outcome.baked.size())
        std::cout << "Baked " << (count == 1 ? outcome.baked.front() : std::to_string(count) + " sources")
                  << '\n';
    for (const std::string& error : outcome.errors)
        std::cerr << (art / "").string() << error << '\n';
    return outcome.errors.empty() ? 0 : 1;
} catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return 1;
}
