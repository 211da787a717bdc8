#pragma once

#include "service/family_service.hpp"

namespace service {

/// What the service's library offers the game, which loads it as it starts.
struct Module {
    /// Throws as `FamilyService`'s constructor does.
    FamilyService* (*start)(ServiceOptions options);
    void (*stop)(FamilyService* service);
    std::string (*url)(const FamilyService& service);
};

} // namespace service

/// The library's one entry, which the game finds by this name.
extern "C" const service::Module* quilloServiceModule();
