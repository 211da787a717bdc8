#pragma once

#include "engine/ports/system.hpp"

#include <memory>

namespace platform {

/// "quillo" in the user's data folder.
std::filesystem::path defaultDocumentsFolder();

/// "assets" beside the executable.
std::filesystem::path defaultAssetsFolder();

/// Makes the documents folder, private to the user, where it is missing and can be made, and holds it for
/// this game alone while the system lives: throws when another game holds it. An app's page in the store is
/// `storeUrl` followed by its id.
std::unique_ptr<engine::System> makeSystem(engine::Folders folders,
                                           std::string storeUrl = "https://store.example.org/app/");

} // namespace platform
