#pragma once

#include "application/app_controller.hpp"
#include "application/app_delegate.hpp"
#include "application/form_state.hpp"
#include "engine/engine.hpp"
#include "lib/analytics/activity_analytics_interceptor.hpp"
#include "lib/analytics/composer_analytics_interceptor.hpp"
#include "lib/analytics/metagame_analytics_interceptor.hpp"
#include "lib/audio/audio_manager.hpp"
#include "lib/rest/formatter.hpp"
#include "lib/skeleton/spine_manager.hpp"
#include "lib/ui/edit_field.hpp"
#include "lib/ui/ui_extensions.hpp"
#include "lib/utils/logger.hpp"
#include "lib/utils/system_info.hpp"

namespace quillo {

/// All that the screens and games share. Make it, define the scenes, then `start` it.
class App {
public:
    App(engine::Engine& engine, Settings settings);
    ~App();

    engine::Engine& engine;
    Logger logger;
    SystemInfo systemInfo;
    AppDelegate appDelegate;
    AudioManager audioManager;
    SpineManager spineManager;
    UiExtensions ui;
    FieldFocus fieldFocus;
    EditFields editFields;
    FormState state;
    Formatter formatter;
    ComposerAnalyticsInterceptor composerInterceptor;
    ActivityAnalyticsInterceptor activityAnalytics;
    MetagameAnalyticsInterceptor metagameAnalytics;
    AppController appController;

    /// With the setting `runTests`: the services are up, and the first scene is about to come.
    engine::Signal<> testsRequested;

    /// Brings the services up in their order, and shows the intro. Throws when the app cannot run.
    void start(const Launch& launch = {});

    const Settings& settings() const { return appDelegate.settings; }
    std::string localize(std::string_view key, std::string_view group = "general") const {
        return appDelegate.vocalith.str(key, group);
    }
    void outputMemoryUsage() { systemInfo.outputMemoryUsage(engine.ports.renderer, logger); }

private:
    void startServices();
    void startDevelopmentAids();
    void reportToAnalytics();
    void copyLocalPages() const;
    void choosePictureSize();

    engine::Scope scope_;
};

} // namespace quillo
