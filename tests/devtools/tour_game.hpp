#pragma once

#include "devtools/app_test.hpp"
#include "service/family_service.hpp"
#include "support/game.hpp"

#include <gmock/gmock.h>

namespace quillo::devtools {

/// The whole app with its development checks, before a family service that knows the tour's parent, as
/// the program starts them with `runTests` and `localeScreenShots`. Start it with `app.start()`.
struct TourGame {
    explicit TourGame(Settings settings = tourSettings());

    /// The tour's settings, before the service's address.
    static Settings tourSettings();

    /// Lets the time pass a frame at a time; every HTTP reply comes within the frame of its request.
    void run(engine::Duration time);

    /// The names of the files in the documents folder that end in ".png", in order.
    std::vector<std::string> pictures();

    support::TempFolder data;
    service::FamilyService service{
        {.data = data.path(),
         .readyParent = service::ReadyParent{std::string(tourParentName), std::string(tourParentEmail)}}};
    support::Game game;
    AppTest tests{game.app};
    LocaleScreenShots& tour = tests.localeScreenShots;
};

} // namespace quillo::devtools
