#pragma once

#include "baker/bakery.hpp"

#include <CLI/CLI.hpp>

#include <iostream>

namespace baker {

/// What both programs share: the two folders as options, and a bake that says how it went.
struct Workshop {
    explicit Workshop(CLI::App& app) {
        app.add_option("--art", art, "The sources")->capture_default_str();
        app.add_option("--assets", assets, "Where the baked files go")->capture_default_str();
    }

    bool bakeAndReport() const {
        const Outcome outcome = bake(art, assets);
        if (const auto count = outcome.baked.size())
            std::cout << "Baked " << (count == 1 ? outcome.baked.front() : std::to_string(count) + " sources")
                      << '\n';
        for (const std::string& error : outcome.errors)
            std::cerr << (art / "").string() << error << '\n';
        return outcome.errors.empty();
    }

    Path art = QUILLO_ART;
    Path assets = QUILLO_ASSETS;
};

} // namespace baker
