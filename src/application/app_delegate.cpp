#include "application/app_delegate.hpp"

#include "engine/engine.hpp"

namespace quillo {

AppDelegate::AppDelegate(engine::Engine& engine, Logger& logger, Settings settings)
    : settings(std::move(settings)),
      systemTimer(engine.scheduler),
      sessionGenerator(engine.ports.system, engine.scheduler, engine.random),
      appSaveData(logger, sessionGenerator, engine.ports.system.folders().documents,
                  this->settings.cryptorKey),
      vocalith(engine.ports.system, logger) {}

void AppDelegate::signOut() {
    signingOut.emit();
    appSaveData.clear();
    appSaveData.setInstalled();
}

bool AppDelegate::storeKidForms(const std::vector<std::optional<KidForm>>& forms) {
    kidForms.clear();
    for (std::size_t row = 0; row < forms.size() && row < kidSlots; ++row)
        if (forms[row])
            kidForms.push_back(*forms[row]);
    return !kidForms.empty();
}

void AppDelegate::storeKidFrom(const KidForm& form, int position) {
    if (position < 1 || position > kidSlots)
        return;
    kidForms.resize(std::max<std::size_t>(kidForms.size(), position));
    kidForms[position - 1] = form;
}

} // namespace quillo
