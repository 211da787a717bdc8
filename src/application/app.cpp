#include "application/app.hpp"

#include "application/image_suffix.hpp"
#include "application/profiler.hpp"
#include "application/scene_names.hpp"
#include "lib/utils/asset_folders.hpp"
#include "lib/utils/file_utils.hpp"
#include "lib/utils/math_utils.hpp"
#include "lib/utils/string_util.hpp"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace quillo {

using namespace std::chrono_literals;

namespace {

// The heap keeps the pages that a scene freed, scattered among live ones, so each visit to the games would
// hold more than the last: hand them back to the system.
void releaseFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace

App::App(engine::Engine& engine, Settings settings)
    : engine(engine),
      logger(engine.ports.system),
      systemInfo(engine.ports.system),
      appDelegate(engine, logger, std::move(settings)),
      audioManager(engine.ports.audio, engine.ports.system.folders(), logger),
      spineManager(engine.stage, logger),
      ui(engine, appDelegate.vocalith, appDelegate.settings),
      editFields(engine, ui, fieldFocus),
      formatter(appDelegate.vocalith),
      composerInterceptor(appDelegate.analytics, engine.scheduler),
      activityAnalytics(appDelegate.analytics, engine.scheduler),
      metagameAnalytics(appDelegate.analytics, appDelegate.settings.activityKeys.metagame),
      appController(*this),
      scope_(engine.scheduler) {
    scope_.on(engine.diagnostics.problem, [this](const std::string& what) { logger.print("error", what); });
    scope_.on(engine.diagnostics.crash, [this](const std::string& what) {
        logger.print("error", what);
        logger.reportCrash(what);
    });
    const auto tell = [&diagnostics = engine.diagnostics](const engine::Lookup& lookup) {
        diagnostics.lookup.emit(lookup);
    };
    audioManager.asked = tell;
    appDelegate.vocalith.asked = tell;
    scope_.on(engine.stage.resized, [this](const engine::Screen&) { choosePictureSize(); });
    // Once what was left is gone (a game goes behind the transition's overlay), and not on the frame that
    // shows what comes.
    const auto releaseSoon = [this, pending = std::make_shared<engine::Ticket>()](const std::string&,
                                                                                  const std::string&) {
        pending->cancel();
        *pending = scope_.after(500ms, releaseFreedMemory);
    };
    scope_.on(engine.scenes.sceneChanged, releaseSoon);
    scope_.on(engine.scenes.overlayClosing, releaseSoon);
    choosePictureSize();
    reportToAnalytics();
}

// The engine lives on, but the scenes refer to this app: they must go while it is still whole.
App::~App() {
    engine.scenes.reset();
    engine.stage.sweep();
}

void App::start(const Launch& launch) {
    startServices();
    startDevelopmentAids();
    appController.init(launch);
    logger.print("analytics", "launchUrl", launch.url);
    logger.print("analytics", "launchArgs",
                 std::vector{std::pair("url", launch.url), std::pair("activity", launch.activity)});
}

void App::startServices() {
    if (!settings().hasDevelopmentSettings)
        logger.oldPrint("No development settings");
    logger.initChannels(settings().logChannels);
    initRandom(engine.random, engine.ports.system.wallClock(), engine.scheduler.now(), logger);
    appDelegate.systemTimer.start();
    if (settings().remoteHost.empty())
        throw std::runtime_error("No remote host.");
    appDelegate.restua.defaultSite = settings().remoteHost;

    const ActivityKeys& keys = settings().activityKeys;
    appDelegate.appSaveData.load();
    appDelegate.appSaveData.checkUpgrade(settings().appVersion, keys.metagame, keys.games());
    appDelegate.vocalith.init(settings().debugLanguage);
    copyLocalPages();
    appDelegate.analytics.init();

    spineManager.startup(settings().outputActiveSpines);
    audioManager.enableSounds(!settings().disableSounds);
    audioManager.enableMusic(!settings().disableMusic);
    appDelegate.split.init();
}

void App::reportToAnalytics() {
    scope_.on(ui.screenInteraction, [this](const ScreenInteraction& touch) {
        static constexpr std::array kinds{"text", "button", "switch"};
        appDelegate.analytics.screenInteraction(touch.screen, touch.element,
                                                kinds.at(static_cast<int>(touch.kind)), {{"phase", "ended"}});
    });
    scope_.on(logger.crashed, [this](const CrashReport& report) {
        if (!settings().attemptCrashUpload)
            return;
        try {
            appDelegate.analytics.addFlurrySpecificAction(AnalyticsController::actions.crash,
                                                          {{"time", report.time}, {"log", report.log}});
        } catch (const std::exception& error) { // Reporting it as a crash could go round for ever.
            logger.print("error", "Could not send the crash:", error.what());
        }
    });
}

void App::startDevelopmentAids() {
    if (settings().runProfiler)
        runProfiler(scope_, engine.scheduler, logger);
    if (settings().outputMemoryUsage)
        scope_.every(2000ms, [this] { outputMemoryUsage(); });
    if (settings().runTests)
        testsRequested.emit();
    if (settings().skipToMetagame) // An intro that ends at once has gone to the hub already.
        scope_.after(1ms, [this] {
            if (engine.scenes.currentName() != sceneNames::metagame)
                engine.scenes.gotoScene(sceneNames::metagame);
        });
    if (logger.prints("frames")) { // So that the time to a screen can be measured from outside.
        auto awaited = std::make_shared<std::string>();
        scope_.on(engine.scenes.sceneChanging,
                  [awaited](const std::string&, const std::string& to) { *awaited = to; });
        scope_.on(engine.scenes.overlayShown,
                  [awaited](const std::string& overlay, const std::string&) { *awaited = overlay; });
        // From the title's first frame until the hub stands with all its pictures, every frame, so that
        // the longest wait between two can be measured too.
        auto watching = std::make_shared<bool>(false);
        scope_.on(engine.presented, [this, awaited, watching] {
            if (*watching) {
                logger.print("frames", "frame");
                if (engine.scenes.isLoaded(sceneNames::metagame) && !engine.stage.pictures().isLanding()) {
                    logger.print("frames", "hub ready");
                    *watching = false;
                }
            }
            if (awaited->empty())
                return;
            *watching = *watching || *awaited == sceneNames::title;
            logger.print("frames", "first frame of", std::exchange(*awaited, {}));
        });
    }
}

void App::copyLocalPages() const {
    const engine::Folders& folders = engine.ports.system.folders();
    // In the app's language where the page has been translated, else in English.
    const std::string language = appDelegate.vocalith.locale().substr(0, 2);
    for (const std::string page : {"privacy_policy", "tos"}) {
        const std::string translated = joined({assets::htmlDir, page, "_", language, ".txt"});
        const std::string english = assets::htmlDir + page + ".txt";
        const std::filesystem::path copy = folders.documents / (page + ".html");
        const bool isTranslated = moveFile(folders.resource(translated), copy);
        if (language != "en")
            engine.diagnostics.lookup.emit({.kind = "page", .name = translated, .found = isTranslated});
        if (!isTranslated)
            engine.diagnostics.lookup.emit(
                {.kind = "page", .name = english, .found = moveFile(folders.resource(english), copy)});
    }
}

void App::choosePictureSize() {
    engine.stage.pictures().setVariant(imageSuffixFor(engine.stage.screen(), systemInfo.getModel()));
}

} // namespace quillo
