#include "lib/analytics/analytics_controller.hpp"

#include "lib/rest/family_records.hpp"
#include "lib/storage/app_credentials.hpp"
#include "lib/utils/logger.hpp"
#include "lib/utils/table_util.hpp"
#include "lib/utils/time_util.hpp"
#include "lib/utils/to_text.hpp"

namespace quillo {
namespace {

using nlohmann::json;

constexpr std::string_view channel = "analytics";
constexpr std::array screenFields{"element", "screen", "nextScreen", "previousScreen"};
constexpr std::array ignoredScreens{"popSpinner", "popActivityTransition"};

void putScreen(json& fields, const char* key, std::string_view sceneName) {
    if (auto screen = AnalyticsController::formatScreen(sceneName))
        fields[key] = std::move(*screen);
}

void putLevels(json& fields, std::optional<int> level, std::optional<int> trial) {
    if (level)
        fields["level"] = *level;
    if (trial)
        fields["trial"] = *trial;
}

} // namespace

AnalyticsController::AnalyticsController(const AnalyticsContext& context)
    : context_(context),
      systemInfo_(context.system),
      database_(context.system.folders().documents / "data.db"),
      db_(database_, context.logger, [&system = context.system] { return system.wallClock(); }),
      remote_(
          context.restua, db_, context.settings.analyticsHost,
          [&system = context.system] { return system.wallClock(); },
          [this](const std::exception& error) { reportProblem(error); }),
      onlineCheck_(context.restua),
      scope_(context.scheduler) {}

AnalyticsController::~AnalyticsController() = default;

void AnalyticsController::init() {
    const AnalyticsSettings& settings = context_.settings;
    try {
        db_.init();
    } catch (const std::exception& error) {
        reportProblem(error);
    }
    if (!settings.disableFlurry) {
        context_.services.usageAnalytics->start(settings.flurryKey);
        usageAnalyticsStarted_ = true;
    }
    if (!settings.disableAdjust && !systemInfo_.inSimulator())
        adjust_
            .emplace(*context_.services.attribution, settings.adjustSettings, settings.adjustAnalyticsSandbox,
                     context_.logger)
            .init();
    if (!context_.saveData.isInstalled()) {
        appInstall();
        context_.saveData.setInstalled();
    }
    if (!settings.disableFacebook && systemInfo_.getPlatformVersion() != "google")
        context_.services.installTracker->reportInstall(settings.facebookAppId);
    initNotifications();
    onlineCheck_.check(scope_.guard([this](bool available) { serverAvailability(available); }));
}

void AnalyticsController::initNotifications() {
    if (context_.settings.disableLeanplum || systemInfo_.inSimulator())
        return;
    leanplum_.emplace(*context_.services.engagement, context_.settings, systemInfo_.isAndroid(),
                      context_.credentials, context_.logger);
    leanplum_->init();
}

void AnalyticsController::requestNotifications() {
    if (leanplum_)
        leanplum_->requestNotifications();
    else
        context_.logger.print(channel, "leanplumController requestNotifications NOT INITIALIZED");
}

std::optional<std::string> AnalyticsController::formatScreen(std::string_view sceneName) {
    if (sceneName.empty())
        return std::nullopt;
    const auto dot = sceneName.rfind('.');
    const std::string_view screen = dot == std::string_view::npos ? sceneName : sceneName.substr(dot + 1);
    if (screen.find("metagame") != std::string_view::npos)
        return "metagame";
    return std::string(screen);
}

void AnalyticsController::addScreenAction(std::string_view action, Fields data) {
    context_.logger.print(channel, "SCREEN", action, data);
    const auto screen = data.find("screen");
    if (screen != data.end() && screen->is_string() &&
        std::ranges::find(ignoredScreens, screen->get<std::string>()) != ignoredScreens.end())
        return;
    addAction(action, std::move(data));
}

void AnalyticsController::addActivity(std::string_view action, const std::string& activityKey, Fields data) {
    if (context_.settings.disableAnalytics)
        return;
    if (!data.is_object())
        data = json::object();
    data["activity"] = activityKey;
    addAction(action, std::move(data));
}

void AnalyticsController::addAction(std::string_view action, Fields data) {
    if (context_.settings.disableAnalytics)
        return;
    json record = enriched(action, std::move(data), false);
    try {
        queue(record);
    } catch (const std::exception& error) {
        reportProblem(error);
        return;
    }
    if (action == actions.activityInteraction)
        return;
    const std::string name(action);
    if (usageAnalyticsStarted_)
        context_.services.usageAnalytics->logEvent(name, tableUtil::stringify(record));
    if (adjust_)
        adjust_->logEvent(name);
    if (leanplum_)
        leanplum_->track(name, record);
}

void AnalyticsController::addFlurrySpecificAction(std::string_view action, Fields data) {
    if (context_.settings.disableAnalytics)
        return;
    const json record = enriched(action, std::move(data), true);
    if (usageAnalyticsStarted_)
        context_.services.usageAnalytics->logEvent(std::string(action), record);
}

void AnalyticsController::underscoreData(Fields& record) {
    for (const char* field : screenFields)
        if (const auto value = record.find(field); value != record.end())
            *value = underscore(toText(*value));
}

void AnalyticsController::put() {
    remote_.triggerPut();
}

json AnalyticsController::enriched(std::string_view action, Fields data, bool reduced) {
    if (action.empty())
        throw std::invalid_argument("No action!");
    json record = data.is_object() ? std::move(data) : json::object();
    record["action"] = action;

    const AnalyticsSettings& settings = context_.settings;
    AppSaveData& saveData = context_.saveData;
    const WallTime now = context_.system.wallClock();
    const Parent parent = context_.credentials.getActiveParent();
    const Kid kid = context_.credentials.getActiveKid().value_or(Kid{});

    record["app"] = settings.appKey;
    record["appVersion"] = settings.appVersion;
    record["createdAt"] = formatLocalTime(now, "%Y-%m-%dT%H:%M:%S%z %Z");
    if (!kid.id.empty())
        record["kidId"] = kid.id;
    if (kid.birthYear && kid.birthMonth)
        record["monthsOld"] = getAgeInMonths(kid, now);
    if (!isBlank(parent.id))
        record["parentId"] = *parent.id;
    record["uuid"] = saveData.getUuid();
    record["session"] = saveData.getSessionKey();
    if (!reduced) {
        record["architecture"] = systemInfo_.getArchitecture();
        record["deviceId"] = systemInfo_.getDeviceId();
        if (adjust_ && adjust_->getAdvertisingId())
            record["advertisingId"] = *adjust_->getAdvertisingId();
        record["locale"] = systemInfo_.getLocale();
        if (const auto activity = record.find("activity"); activity != record.end() && activity->is_string())
            if (const auto count = saveData.getActivityStartCount(activity->get<std::string>()))
                record["activityStartCount"] = *count;
    }
    if (!settings.releaseBuild)
        checkNames(record);
    underscoreData(record);
    return record;
}

void AnalyticsController::checkNames(const Fields& record) const {
    if (record.contains("appKey"))
        throw std::invalid_argument("appKey should be app");
    if (record.contains("activityKey"))
        throw std::invalid_argument("activityKey should be activity");
    if (record.contains("name"))
        throw std::invalid_argument("name should be element");
}

void AnalyticsController::queue(const Fields& record) {
    db_.addData(record);
    lastProblem_.clear();
    put();
}

// The queue's failures must not stop play: each run of equal ones goes to the crash log once.
void AnalyticsController::reportProblem(const std::exception& error) {
    const std::string what = error.what();
    context_.logger.print("error", "analytics queue:", what);
    if (what == lastProblem_)
        return;
    lastProblem_ = what;
    context_.logger.dumpLog("analytics queue: " + what);
}

void AnalyticsController::appLaunch(const std::optional<std::string>& activityKey) {
    json fields = json::object();
    if (activityKey)
        fields["activity"] = *activityKey;
    addAction(actions.appLaunch, std::move(fields));
}

void AnalyticsController::appBackground() {
    if (!systemInfo_.inSimulator())
        addAction(actions.appBackground);
}

void AnalyticsController::appClose() {
    if (!systemInfo_.inSimulator())
        addAction(actions.appClose);
}

void AnalyticsController::screenView(std::string_view screen, std::string_view previousScreen) {
    json fields = json::object();
    putScreen(fields, "screen", screen);
    putScreen(fields, "previousScreen", previousScreen);
    addScreenAction(actions.screenView, std::move(fields));
}

void AnalyticsController::screenInteraction(std::string_view screen, const Fields& element,
                                            std::string_view type, const Fields& extra) {
    json fields = extra.is_object() ? extra : json::object();
    putScreen(fields, "screen", screen);
    fields["element"] = element;
    fields["type"] = type;
    addScreenAction(actions.screenInteraction, std::move(fields));
}

void AnalyticsController::screenLeave(std::string_view screen, std::string_view nextScreen) {
    json fields = json::object();
    putScreen(fields, "screen", screen);
    putScreen(fields, "nextScreen", nextScreen);
    addScreenAction(actions.screenLeave, std::move(fields));
}

void AnalyticsController::activityStart(const std::string& activityKey, Level level, Level trial) {
    requireKey(activityKey);
    activityClocks_[activityKey] = now();
    context_.saveData.incrementActivityStartCount(activityKey);
    json fields = json::object();
    putLevels(fields, level, trial);
    addActivity(actions.activityStart, activityKey, std::move(fields));
}

void AnalyticsController::activityTrialStart(const std::string& activityKey, Level level, Level trial) {
    json fields = json::object();
    putLevels(fields, level, trial);
    addActivity(actions.activityTrialStart, activityKey, std::move(fields));
}

void AnalyticsController::activityLevelStart(const std::string& activityKey, Level level, Level trial) {
    json fields = json::object();
    putLevels(fields, level, trial);
    addActivity(actions.activityLevelStart, activityKey, std::move(fields));
}

void AnalyticsController::activityInteraction(const std::string& activityKey, Level level, Level trial,
                                              const Fields& data) {
    record(actions.activityInteraction, activityKey, level, trial, data);
}

void AnalyticsController::activityTrialComplete(const std::string& activityKey, Level level, Level trial,
                                                const Fields& data) {
    record(actions.activityTrialComplete, activityKey, level, trial, data);
}

void AnalyticsController::activityLevelComplete(const std::string& activityKey, Level level, Level trial,
                                                const Fields& data) {
    record(actions.activityLevelComplete, activityKey, level, trial, data);
}

void AnalyticsController::activityTrialLeave(const std::string& activityKey, Level level, Level trial,
                                             const Fields& data) {
    record(actions.activityTrialLeave, activityKey, level, trial, data);
}

void AnalyticsController::activityLeave(const std::string& activityKey, Level level, Level trial,
                                        const Fields& data) {
    record(actions.activityLeave, activityKey, level, trial, data);
    activityClocks_.erase(activityKey);
}

void AnalyticsController::activityComplete(const std::string& activityKey, Level level, Level trial,
                                           const Fields& data) {
    record(actions.activityComplete, activityKey, level, trial, data);
}

void AnalyticsController::parentCreate(const std::optional<std::string>& referralChannel) {
    json fields = json::object();
    if (referralChannel)
        fields["referralChannel"] = *referralChannel;
    addAction(actions.parentCreate, std::move(fields));
}

void AnalyticsController::kidCreate(const std::optional<std::string>& referralChannel) {
    json fields = json::object();
    if (referralChannel)
        fields["referralChannel"] = *referralChannel;
    addAction(actions.kidCreate, std::move(fields));
}

void AnalyticsController::splitChoose(const std::string& name, const std::string& selection,
                                      const std::string& type) {
    addAction(actions.splitChoose, {{"element", name}, {"selection", selection}, {"type", type}});
}

/// The clocked events: `seconds` since the activity's previous one.
void AnalyticsController::record(std::string_view action, const std::string& activityKey, Level level,
                                 Level trial, Fields data) {
    requireKey(activityKey);
    json fields = data.is_object() ? std::move(data) : json::object();
    putLevels(fields, level, trial);
    fields["seconds"] = secondsSince(activityKey);
    addActivity(action, activityKey, std::move(fields));
}

double AnalyticsController::now() const {
    return std::chrono::duration<double>(context_.scheduler.now()).count();
}

double AnalyticsController::secondsSince(const std::string& activityKey) {
    const double time = now();
    const auto clock = activityClocks_.find(activityKey);
    const double seconds = clock == activityClocks_.end() ? 0 : time - clock->second;
    activityClocks_[activityKey] = time;
    return seconds;
}

void AnalyticsController::requireKey(const std::string& activityKey) {
    if (activityKey.empty())
        throw std::invalid_argument("activityKey not defined");
}

} // namespace quillo
