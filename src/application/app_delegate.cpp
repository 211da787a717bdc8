/*
 * Builds the app's long-lived services from the engine's ports and holds what is known of the
 * family. Save data feeds the credentials and both feed analytics, which also hears of created
 * parents and children and of split choices. Signing out undoes the stored state in a fixed order.
 */
#include "application/app_delegate.hpp"

#include "engine/engine.hpp"
#include "lib/utils/asset_folders.hpp"

namespace quillo {

// Members are made in the header's order, where each stands below those it uses. The parameter is
// moved from first, so later initialisers read this->settings.
AppDelegate::AppDelegate(engine::Engine& engine, Logger& logger, Settings settings)
    : settings(std::move(settings)),
      systemTimer(engine.scheduler),
      sessionGenerator(engine.ports.system, engine.scheduler, engine.random),
      appSaveData(logger, sessionGenerator, engine.ports.system.folders().documents,
                  this->settings.cryptorKey),
      appCredentials(appSaveData),
      vocalith(engine.ports.system, logger),
      restua(engine.ports.http, engine.scheduler, logger),
      outsideServices(OutsideServices::loggingOnly(logger)),
      analytics({.settings = this->settings,
                 .saveData = appSaveData,
                 .credentials = appCredentials,
                 .system = engine.ports.system,
                 .scheduler = engine.scheduler,
                 .restua = restua,
                 .services = outsideServices,
                 .logger = logger}),
      split(restua,
            {.cache = engine.ports.system.folders().documents / "splits.json",
             .defaultSplits =
                 engine.ports.system.folders().resource(assets::splitsDir + "default_splits.json")},
            this->settings.appKey, engine.random, logger,
            [this](const std::string& name, const std::string& selection, const std::string& type) {
                analytics.splitChoose(name, selection, type);
            }),
      scope_(engine.scheduler) {
    scope_.on(appCredentials.parentCreated,
              [this](const std::optional<std::string>& channel) { analytics.parentCreate(channel); });
    scope_.on(appCredentials.kidCreated,
              [this](const std::optional<std::string>& channel) { analytics.kidCreate(channel); });
}

void AppDelegate::signOut() {
    // Analytics and the listeners to signingOut run while the parent is still stored; clearing
    // first would leave them nothing to read.
    analytics.signOut();
    signingOut.emit();
    appSaveData.clear();
    appSaveData.setInstalled();
}

bool AppDelegate::storeKidForms(const std::vector<std::optional<KidForm>>& forms) {
    kidForms.clear();
    // Gaps close up: with three slots, rows {A, none, B, C} give {A, B}, as C lies past the last
    // slot.
    for (std::size_t row = 0; row < forms.size() && row < kidSlots; ++row)
        if (forms[row])
            kidForms.push_back(*forms[row]);
    return !kidForms.empty();
}

void AppDelegate::storeKidFrom(const KidForm& form, int position) {
    if (position < 1 || position > kidSlots)
        return;
    // The list grows but never shrinks: position 3 in an empty list gives two default forms and
    // then this one.
    kidForms.resize(std::max<std::size_t>(kidForms.size(), position));
    kidForms[position - 1] = form;
}

} // namespace quillo
