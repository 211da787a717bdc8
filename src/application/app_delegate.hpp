#pragma once

#include "application/settings.hpp"
#include "lib/analytics/analytics_controller.hpp"
#include "lib/rest/split.hpp"
#include "lib/storage/app_credentials.hpp"
#include "lib/storage/app_save_data.hpp"
#include "lib/storage/session_generator.hpp"
#include "lib/utils/system_timer.hpp"
#include "lib/utils/vocalith.hpp"

namespace engine {
class Engine;
}

namespace quillo {

/// A child's row of the sign-up, as it was typed.
struct KidForm {
    std::string nickname;
    std::string birthMonth;
    std::string birthYear;
    Gender gender = Gender::female;

    friend bool operator==(const KidForm&, const KidForm&) = default;
};

/// The app's configuration, and what it knows of the family.
class AppDelegate {
public:
    AppDelegate(engine::Engine& engine, Logger& logger, Settings settings);

    const Settings settings;
    SystemTimer systemTimer;
    SessionGenerator sessionGenerator;
    AppSaveData appSaveData;
    AppCredentials appCredentials;
    Vocalith vocalith;
    Restua restua; ///< Its site is the family service.

    /// A test or a deployment may put clients of its own here before the start.
    OutsideServices outsideServices;
    AnalyticsController analytics;
    Split split;
    std::vector<KidForm> kidForms;

    /// The family is about to be forgotten.
    engine::Signal<> signingOut;

    /// Whether any parent record is stored; a family without an account has one too.
    bool isSignedIn() const { return appSaveData.getParent() != Parent{}; }
    void signOut();

    /// Keeps the rows among the first three that were filled in, and says whether there were any.
    bool storeKidForms(const std::vector<std::optional<KidForm>>& forms);

    /// Puts one form at a position from 1 to 3; empty forms stand in before it.
    void storeKidFrom(const KidForm& form, int position);

private:
    engine::Scope scope_;
};

} // namespace quillo
