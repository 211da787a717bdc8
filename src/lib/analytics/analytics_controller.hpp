/*
 * Declares the entry point for analytics: callers report what happened through one operation per
 * event, and private steps turn it into a record for the queue. The operations defined in place
 * here pass a name from Actions to addAction, with data where the event carries some. Storage and
 * upload form a chain of members: a Database, an AnalyticsDb that keeps rows in a database, and an
 * AnalyticsRemote that posts those rows and deletes the accepted ones. The Adjust and Leanplum
 * members are optional, so code that reads them has to test for a value first.
 */
#pragma once

#include "lib/analytics/adjust_analytics.hpp"
#include "lib/analytics/analytics_remote.hpp"
#include "lib/analytics/leanplum_controller.hpp"
#include "lib/rest/online_check.hpp"
#include "lib/utils/system_info.hpp"

#include <map>

namespace quillo {

// Declarations are enough here, because the context below holds both only by reference.
class AppCredentials;
class AppSaveData;

/// The names of the events, by the operation that records each.
struct Actions {
    // Many of these texts, this one among them, are also keys of the token map in AdjustSettings.
    // A name changed here alone no longer finds its token there.
    static constexpr std::string_view appInstall = "app_install";
    static constexpr std::string_view appLaunch = "app_launch";
    static constexpr std::string_view appForeground = "app_foreground";
    static constexpr std::string_view appBackground = "app_background";
    static constexpr std::string_view appClose = "app_close";
    static constexpr std::string_view signIn = "sign_in";
    static constexpr std::string_view signOut = "sign_out";
    static constexpr std::string_view serverAvailability = "server_availability";
    static constexpr std::string_view screenView = "screen_view";
    static constexpr std::string_view screenInteraction = "screen_interaction";
    static constexpr std::string_view screenLeave = "screen_leave";
    static constexpr std::string_view activityStart = "activity_start";
    static constexpr std::string_view activityTrialStart = "activity_trial_start";
    static constexpr std::string_view activityLevelStart = "activity_level_start";
    static constexpr std::string_view activityInteraction = "activity_interaction";
    static constexpr std::string_view activityTrialComplete = "activity_trial_complete";
    // LeanplumController::track compares with a literal of this same text to add up playing time,
    // so the two must stay equal.
    static constexpr std::string_view activityLevelComplete = "activity_level_complete";
    static constexpr std::string_view activityTrialLeave = "activity_trial_leave";
    static constexpr std::string_view activityLeave = "activity_leave";
    static constexpr std::string_view activityComplete = "activity_complete";
    static constexpr std::string_view parentCreate = "parent_create";
    static constexpr std::string_view kidCreate = "kid_create";
    static constexpr std::string_view splitChoose = "split_choose";

    // Outside the operations: the crash report, and what stands in the queue for a record too long.
    static constexpr std::string_view crash = "wuk_crash";
    // AnalyticsDb::addData writes the same text as its own literal, storing {"action": "too_long"}
    // once the encoded record passes 100000 bytes.
    static constexpr std::string_view tooLong = "too_long";
};

/// What the controller works with. All of it outlives the controller.
struct AnalyticsContext {
    // The members are references: copying the struct shares the caller's objects, and a context
    // cannot be built until each of them exists.
    const AnalyticsSettings& settings;
    AppSaveData& saveData;
    AppCredentials& credentials;
    engine::System& system;
    engine::Scheduler& scheduler;
    Restua& restua; ///< Its default site is the family service.
    OutsideServices& services;
    Logger& logger;
};

/// Where an event becomes a record: enriched, queued, uploaded, and copied to the outside services.
class AnalyticsController {
public:
    using Fields = nlohmann::json;

    explicit AnalyticsController(const AnalyticsContext& context);
    ~AnalyticsController();

    // Lets the names be written as actions.appInstall. The members are static constants, so this
    // object holds no state.
    static constexpr Actions actions{};

    /// Starts the queue and the outside services, records the install, and checks whether the service is up.
    void init();
    void initNotifications();
    void requestNotifications();

    /// The last part of a scene name; "metagame" for any that contains it.
    static std::optional<std::string> formatScreen(std::string_view sceneName);

    // The data comes by value in these three, so fields added on the way do not show up in the
    // caller's object.
    void addScreenAction(std::string_view action, Fields data);
    void addActivity(std::string_view action, const std::string& activityKey, Fields data);
    // The default is an empty object, whereas a default-constructed Fields would be JSON null.
    void addAction(std::string_view action, Fields data = Fields::object());

    /// A reduced record for the usage-analytics service alone.
    void addFlurrySpecificAction(std::string_view action, Fields data);

    /// Turns the screen fields into snake-cased texts.
    static void underscoreData(Fields& record);
    void put();

    void appInstall() { addAction(actions.appInstall); }
    void appLaunch(const std::optional<std::string>& activityKey);
    void appForeground() { addAction(actions.appForeground); }
    void appBackground();
    void appClose();
    void signIn() { addAction(actions.signIn); }
    void signOut() { addAction(actions.signOut); }
    void serverAvailability(bool availability) {
        // The double braces build the object {"availability": true}; a single pair would build the
        // array ["availability", true].
        addAction(actions.serverAvailability, {{"availability", availability}});
    }
    void screenView(std::string_view screen, std::string_view previousScreen);
    void screenInteraction(std::string_view screen, const Fields& element, std::string_view type,
                           const Fields& extra);
    void screenLeave(std::string_view screen, std::string_view nextScreen);

    using Level = std::optional<int>;
    // Level and trial may each be empty, as for the hub, whose interceptor passes std::nullopt for
    // both.
    void activityStart(const std::string& activityKey, Level level, Level trial);
    void activityTrialStart(const std::string& activityKey, Level level, Level trial);
    void activityLevelStart(const std::string& activityKey, Level level, Level trial);
    void activityInteraction(const std::string& activityKey, Level level, Level trial, const Fields& data);
    void activityTrialComplete(const std::string& activityKey, Level level, Level trial, const Fields& data);
    void activityLevelComplete(const std::string& activityKey, Level level, Level trial, const Fields& data);
    void activityTrialLeave(const std::string& activityKey, Level level, Level trial, const Fields& data);
    void activityLeave(const std::string& activityKey, Level level, Level trial, const Fields& data);
    void activityComplete(const std::string& activityKey, Level level, Level trial, const Fields& data);

    void parentCreate(const std::optional<std::string>& referralChannel);
    void kidCreate(const std::optional<std::string>& referralChannel);
    void splitChoose(const std::string& name, const std::string& selection, const std::string& type);

    const std::optional<AdjustAnalytics>& adjust() const { return adjust_; }
    // The reference is const, so a caller can read greatestActivity or baseUserAttributes through
    // it, but cannot call track, which changes the totals.
    const std::optional<LeanplumController>& leanplum() const { return leanplum_; }
    AnalyticsDb& analyticsDB() { return db_; }
    AnalyticsRemote& uploader() { return remote_; }

private:
    void record(std::string_view action, const std::string& activityKey, Level level, Level trial,
                Fields data);
    Fields enriched(std::string_view action, Fields data, bool reduced);
    void checkNames(const Fields& record) const;
    void queue(const Fields& record);
    void reportProblem(const std::exception& error);
    double now() const;
    double secondsSince(const std::string& activityKey);
    static void requireKey(const std::string& activityKey);

    // Holds the references only, so a change made through saveData or credentials is seen by
    // everyone who shares them.
    AnalyticsContext context_;
    SystemInfo systemInfo_;
    // The order of these three matters. AnalyticsDb takes a Database by reference and
    // AnalyticsRemote takes an AnalyticsDb, so each has to be declared after what it refers to;
    // destruction then runs the other way round, users first.
    Database database_;
    AnalyticsDb db_;
    AnalyticsRemote remote_;
    OnlineCheck onlineCheck_;
    bool usageAnalyticsStarted_ = false;
    std::optional<AdjustAnalytics> adjust_;
    std::optional<LeanplumController> leanplum_;
    // std::less<> allows a lookup by string_view without building a std::string.
    std::map<std::string, double, std::less<>> activityClocks_;
    std::string lastProblem_;
    // Declared last, so it is destroyed first, while the members above still exist.
    engine::Scope scope_;
};

} // namespace quillo
