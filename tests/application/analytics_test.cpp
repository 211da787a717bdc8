/*
 * Runs the whole app against two fake services and checks what analytics records, who receives it
 * and what survives a failure. A record goes into a queue in the database under the documents
 * folder and from there in batches to the analytics service, while outside clients are told of
 * some actions too. The fixture's start brings up a game with those clients replaced by notes in
 * calls; queued, actions and last then read the queue back. Castle stands in for an activity, to
 * show how the interceptors wrap its hooks. Documents, services and calls belong to the fixture
 * and outlive a game, so a test can start twice over the same data.
 */
#include "application/scene_names.hpp"
#include "support/fake_service.hpp"
#include "support/game.hpp"
#include "support/recording_services.hpp"

#include <gmock/gmock.h>

#include <regex>

namespace quillo {
namespace {

using namespace support;
using namespace testing;
using nlohmann::json;

/// The whole app, with the family service and the analytics service faked, and the outside clients noted.
class Analytics : public Test {
protected:
    // A refused record stays in the queue, where queued can read it. A test that wants the queue
    // to drain sets a success answer itself.
    Analytics() { analyticsService.answer(500, ""); }

    // A fresh copy each time; tests change single fields before they hand it to start.
    Settings settings() const {
        Settings settings;
        settings.remoteHost = familyService.url();
        settings.analyticsHost = analyticsService.url();
        return settings;
    }

    std::unique_ptr<Game> start(Settings settings, std::function<void(Game&)> before = {}) {
        auto game = std::make_unique<Game>(std::move(settings), DriverOptions{.documents = documents.path()});
        // Has to be in place before app.start, because the start itself already reports to these
        // clients.
        game->app.appDelegate.outsideServices = recordingServices(calls);
        if (before)
            before(*game);
        game->app.start();
        game->advance();
        // The availability record depends on the family service's reply, so a test that reads the
        // queue right after start needs this wait.
        game->awaitReplies();
        return game;
    }
    std::unique_ptr<Game> start() { return start(settings()); }

    /// What waits in the queue, in the order it came.
    static std::vector<json> queued(Game& game) {
        std::vector<json> records;
        // Ordered by id, so the result has the order of recording. The data column holds a record
        // as JSON text, and text that does not parse throws and fails the test.
        for (const auto& row : game.app.appDelegate.analytics.analyticsDB().orm().selectAll({.order = "id"}))
            for (const auto& [name, value] : row)
                if (name == "data")
                    records.push_back(json::parse(std::get<std::string>(value)));
        return records;
    }

    static std::vector<std::string> actions(const std::vector<json>& records) {
        std::vector<std::string> names;
        names.reserve(records.size());
        for (const json& record : records)
            names.push_back(record.value("action", ""));
        return names;
    }

    static json last(Game& game, std::string_view action) {
        // Searched from the back for the newest match. The result is a copy, since the local list
        // ends with the call; without a match it is a null json.
        const auto records = queued(game);
        const auto found = std::ranges::find_if(
            records.rbegin(), records.rend(), [&](const json& record) { return record["action"] == action; });
        return found == records.rend() ? json() : *found;
    }

    TempFolder documents;
    FakeService familyService;
    FakeService analyticsService;
    ServiceCalls calls;
};

TEST_F(Analytics, TheFirstStartRecordsTheInstallWhereverItMayGo) {
    auto game = start();
    EXPECT_THAT(actions(queued(*game)),
                ElementsAre("app_install", "app_launch", "screen_view", "server_availability"));

    const json launch = queued(*game)[1];
    EXPECT_EQ(launch["app"], "quillo");
    EXPECT_EQ(launch["appVersion"], "2.2.0");
    EXPECT_EQ(launch["deviceId"], game->system().facts.deviceId);
    EXPECT_EQ(launch["locale"], "en_US");
    // The time carries a zone offset without a colon, then a space and a zone name.
    EXPECT_TRUE(std::regex_match(launch["createdAt"].get<std::string>(),
                                 std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d[+-]\d{4} \w+)")));
    EXPECT_THAT(launch["uuid"].get<std::string>(), Not(IsEmpty()));
    EXPECT_EQ(launch["session"], queued(*game)[0]["session"]);
    // With nobody signed in and no activity running, these keys are missing altogether rather than
    // null or empty.
    for (const char* absent :
         {"kidId", "monthsOld", "parentId", "advertisingId", "activity", "activityStartCount"})
        EXPECT_FALSE(launch.contains(absent)) << absent;

    const json intro = queued(*game)[2];
    EXPECT_EQ(intro["screen"], "scene_intro");
    EXPECT_FALSE(intro.contains("previousScreen"));
    EXPECT_EQ(last(*game, "server_availability")["availability"], true);

    EXPECT_THAT(calls.usageAnalytics, ElementsAre("start EXAMPLE0000000000000", "app_install", "app_launch",
                                                  "screen_view", "server_availability"));
    EXPECT_EQ(calls.usageRecords[1]["appVersion"], "2.2.0");
    // This client gets tokens instead of action names. Three follow the start although four
    // records were made: an action without a token is not sent here.
    EXPECT_THAT(calls.attribution, ElementsAre("start q4u1l2l0o9ex", "p1i0n1", "p1l0h2", "s1v0w7"));
    EXPECT_THAT(calls.engagement,
                ElementsAre(StartsWith("start app_"), "app_launch", "screen_view", "server_availability"));
    EXPECT_THAT(calls.installs, ElementsAre("100000000000001"));

    ASSERT_TRUE(calls.advertisingIdListener);
    // The id arrives after the launch, through the listener, and shows on records made from then
    // on.
    calls.advertisingIdListener({{"advertisingId", "ad-7"}});
    game->app.appDelegate.analytics.signIn();
    EXPECT_EQ(last(*game, "sign_in")["advertisingId"], "ad-7");
    EXPECT_THAT(calls.attribution, Not(Contains("sign_in")));
}

TEST_F(Analytics, ALaterStartRecordsNoInstall) {
    // The returned game is destroyed at once, but its documents stay for the second start.
    start();
    // Forgets the first start's calls, so that the check on the usage client concerns the second
    // alone.
    calls = {};
    auto game = start();
    // The refusing service leaves the first start's records in the queue, so one app_install over
    // two starts means the second added none.
    EXPECT_THAT(actions(queued(*game)), Contains("app_install").Times(1));
    EXPECT_THAT(calls.usageAnalytics, Not(Contains("app_install")));
}

TEST_F(Analytics, WithAnalyticsOffNothingIsRecordedYetStartsAreCounted) {
    Settings off = settings();
    off.disableAnalytics = true;
    auto game = start(off);
    AppDelegate& delegate = game->app.appDelegate;
    delegate.analytics.activityStart("castle", 1, 1);

    EXPECT_THAT(queued(*game), IsEmpty());
    // The client is started but told of no action.
    EXPECT_THAT(calls.usageAnalytics, ElementsAre(StartsWith("start")));
    // The install mark and the start count live in the save data, not the queue, so they are kept
    // with analytics off.
    EXPECT_TRUE(delegate.appSaveData.isInstalled());
    EXPECT_EQ(delegate.appSaveData.getActivityStartCount("castle"), 1);
}

TEST_F(Analytics, WithTheServicesDownNothingIsLostAndTheQueueLaterDrainsInOrder) {
    Settings down = settings();
    down.remoteHost = "http://127.0.0.1:1";
    analyticsService.answer(503, "");
    auto game = start(down);
    EXPECT_EQ(last(*game, "server_availability")["availability"], false);

    AnalyticsController& analytics = game->app.appDelegate.analytics;
    for (int i = 0; i < 150; ++i)
        analytics.screenInteraction("scenes.sceneTitle", i, "button", {{"phase", "ended"}});
    // 150 interactions and the four records of the start.
    EXPECT_THAT(queued(*game), SizeIs(154));

    // The requests refused so far carried records that will be sent again; counting from here
    // keeps them from showing up twice.
    const std::size_t refused = analyticsService.requests().size();
    analyticsService.answer(201, "{}");
    game->advance(60s);
    // One more record after the service has recovered; by the time its replies are in, the backlog
    // has to be gone too.
    analytics.signOut();
    game->awaitReplies();
    EXPECT_THAT(queued(*game), IsEmpty());

    std::vector<json> received;
    const auto requests = analyticsService.requests();
    // The queue may go out in several requests, so their lists are joined in the order of arrival.
    for (std::size_t i = refused; i < requests.size(); ++i) {
        const json body = json::parse(requests[i].body);
        std::ranges::copy(body["analytics"], std::back_inserter(received));
    }
    std::vector<json> interactions;
    std::ranges::copy_if(received, std::back_inserter(interactions),
                         [](const json& record) { return record["action"] == "screen_interaction"; });
    ASSERT_THAT(interactions, SizeIs(150));
    // The element is the loop number, so with exactly 150 records a lost, doubled or misplaced one
    // would show here.
    for (int i = 0; i < 150; ++i)
        EXPECT_EQ(interactions[i]["element"], underscore(std::to_string(i)));
    EXPECT_EQ(received.back()["action"], "sign_out");
    // The folder part is dropped and the rest is written with underscores: scenes.sceneTitle
    // becomes scene_title.
    EXPECT_EQ(interactions[0]["screen"], "scene_title");
    EXPECT_EQ(interactions[0]["phase"], "ended");
}

/// An activity with the hooks that analytics wraps.
struct Castle : AnalyzedActivity {
    struct Crab {
        double responseTimer; ///< When it rose, in milliseconds of the running clock.
    };

    std::string getActivityKey() const override { return "castle"; }
    std::optional<int> getLevel() const override { return level; }
    std::optional<int> getTrial() const override { return 1; }

    int level = 3;
    std::vector<std::string> calls;
    // The hooks capture this, so a Castle must not be copied or moved. This one calls startLevel
    // from inside, which is why the level's start is recorded before the activity's.
    Hook<> start{[this] {
        calls.emplace_back("start");
        startLevel();
    }};
    Hook<> startLevel{[this] { calls.emplace_back("startLevel"); }};
    Hook<const Crab&> tapCrab{[this](const Crab&) { calls.emplace_back("tapCrab"); }};
    Hook<> tapBalloon{[this] { calls.emplace_back("tapBalloon"); }};
    Hook<> peek{[this] { calls.emplace_back("peek"); }};
    Hook<> celebrate{[this] { calls.emplace_back("celebrate"); }};
    Hook<> touchedBackButton{[this] { calls.emplace_back("back"); }};
    Hook<> showFinale{[this] { calls.emplace_back("finale"); }};

    // Wraps the hooks in place, so it must run before the first hook is called; calls made earlier
    // would leave no record.
    void addAnalytics(ActivityAnalyticsInterceptor& interceptor) {
        interceptor.activityStart(*this, start);
        interceptor.activityLevelStart(*this, startLevel);
        // The response time is counted from the crab's own responseTimer, not from the activity's
        // running clock.
        interceptor.success(*this, tapCrab, "tap", {.responseTimerProvided = true});
        interceptor.penalty(*this, tapBalloon, "tap");
        // With zero attempts a peek is recorded as an interaction but does not add to the totals.
        interceptor.interaction(*this, peek, "peek", {.counts = {.attempts = 0}});
        interceptor.activityLevelComplete(*this, celebrate);
        interceptor.activityLeave(*this, touchedBackButton);
        interceptor.activityComplete(*this, showFinale);
    }
};

TEST_F(Analytics, AnActivityIsRecordedAroundItsHooks) {
    auto game = start();
    Castle castle;
    castle.addAnalytics(game->app.activityAnalytics);
    // Marks the end of the start's own records; the lambda below skips that many.
    const auto since = queued(*game).size();
    const auto records = [&] { // The intro gives way to the welcome meanwhile, which is not the castle's.
        auto all = queued(*game);
        std::vector<json> castles;
        std::copy_if(all.begin() + static_cast<std::ptrdiff_t>(since), all.end(), std::back_inserter(castles),
                     [](const json& record) { return record.value("action", "").starts_with("activity_"); });
        return castles;
    };

    game->advance(2s);
    castle.start();
    game->advance(1s);
    castle.peek();
    game->advance(500ms);
    // Rose 250 ms ago, which must come out as a response time of 0.25 s.
    castle.tapCrab({.responseTimer = game->engine().scheduler.now().count() - 250});
    game->advance(1s);
    castle.tapBalloon();
    castle.celebrate();
    castle.level = 4;
    castle.startLevel();
    game->advance(1s);
    castle.tapBalloon();
    castle.touchedBackButton();
    game->advance(1s);
    castle.peek();

    // Wrapping must not swallow or reorder the activity's own work: each hook body still runs once
    // per call.
    EXPECT_THAT(castle.calls, ElementsAre("start", "startLevel", "peek", "tapCrab", "tapBalloon", "celebrate",
                                          "startLevel", "tapBalloon", "back", "peek"));
    const auto got = records();
    EXPECT_THAT(actions(got), ElementsAre("activity_level_start", "activity_start", "activity_interaction",
                                          "activity_interaction", "activity_interaction",
                                          "activity_level_complete", "activity_level_start",
                                          "activity_interaction", "activity_leave", "activity_interaction"));
    EXPECT_FALSE(got[0].contains("activityStartCount")) << "counted with the start, which comes after";
    EXPECT_EQ(got[1]["activityStartCount"], 1);
    EXPECT_EQ(got[1]["level"], 3);

    const json& peek = got[2];
    EXPECT_EQ(peek["attempts"], 0);
    EXPECT_EQ(peek["type"], "peek");
    EXPECT_NEAR(peek["responseTime"].get<double>(), 1, 0.02);
    EXPECT_NEAR(peek["seconds"].get<double>(), 1, 0.02);
    const json& crab = got[3];
    EXPECT_NEAR(crab["responseTime"].get<double>(), 0.25, 0.02) << "from the crab's rise";
    // Measured from the start: 1 s up to the peek and 0.5 s up to the crab.
    EXPECT_NEAR(crab["offsetTime"].get<double>(), 1.5, 0.02);
    EXPECT_EQ(crab["successes"], 1);
    const json& balloon = got[4];
    EXPECT_NEAR(balloon["responseTime"].get<double>(), 1, 0.02) << "from the crab, counted";
    EXPECT_EQ(balloon["penalties"], 1);

    const json& won = got[5];
    // The crab and the balloon make two; the peek adds none. The duration is 1 + 0.5 + 1 = 2.5 s.
    EXPECT_EQ(won["attempts"], 2);
    EXPECT_EQ(won["successes"], 1);
    EXPECT_EQ(won["penalties"], 1);
    EXPECT_NEAR(won["duration"].get<double>(), 2.5, 0.02);
    EXPECT_EQ(got[6]["level"], 4);

    const json& left = got[8];
    // The leave totals the whole activity, not just level 4: one crab and two balloons, over 2.5 +
    // 1 = 3.5 s.
    EXPECT_EQ(left["attempts"], 3);
    EXPECT_EQ(left["penalties"], 2);
    EXPECT_NEAR(left["duration"].get<double>(), 3.5, 0.02);
    EXPECT_EQ(got[9]["seconds"], 0) << "the clock went with the leave";
    // Single interactions stay out of the outside usage client, though they are in the queue.
    EXPECT_THAT(calls.usageAnalytics, Not(Contains("activity_interaction")));
    EXPECT_THAT(calls.engagement, Contains("activity_level_complete"));
}

// No game registers a score or a reset of the response clock, and nothing reports trials, splits or the app's
// background yet: each keeps its rule for the day something does.
TEST_F(Analytics, TheHooksAndEventsThatNothingUsesYetKeepTheirRules) {
    auto game = start();
    Castle castle;
    castle.addAnalytics(game->app.activityAnalytics);
    Hook<> shine{[] {}};
    Hook<> look{[] {}};
    game->app.activityAnalytics.score(castle, shine, "shine");
    game->app.activityAnalytics.responseTimerReset(castle, look);
    AnalyticsController& analytics = game->app.appDelegate.analytics;
    const auto since = queued(*game).size();

    castle.start();
    game->advance(1s);
    look();
    game->advance(500ms);
    shine();
    castle.celebrate();
    analytics.activityTrialStart("castle", 3, 2);
    game->advance(2s);
    // The level in the data disagrees with the argument on purpose, to show which one is recorded.
    analytics.activityTrialComplete("castle", 3, 2, {{"level", 9}});
    analytics.activityTrialLeave("castle", 3, 2, {});
    game->advance(1s);
    castle.showFinale();
    // Counted beforehand, so that the check after splitChoose sees whether a token was added.
    const auto tokens = calls.attribution.size();
    analytics.splitChoose("wavesColour", "blue", "random");
    EXPECT_EQ(calls.attribution.size(), tokens) << "it has no token";
    analytics.appForeground();
    analytics.appBackground();
    analytics.appClose();
    // On a simulator the second background and close must leave no record: the list below has one
    // of each.
    game->system().facts.simulator = true;
    analytics.appBackground();
    analytics.appClose();

    const auto all = queued(*game);
    std::vector<json> got;
    // Screen records are left out, because the app changes scenes by itself while the clock runs.
    std::copy_if(all.begin() + static_cast<std::ptrdiff_t>(since), all.end(), std::back_inserter(got),
                 [](const json& record) { return !record.value("action", "").starts_with("screen_"); });
    ASSERT_THAT(actions(got),
                ElementsAre("activity_level_start", "activity_start", "activity_interaction",
                            "activity_level_complete", "activity_trial_start", "activity_trial_complete",
                            "activity_trial_leave", "activity_complete", "split_choose", "app_foreground",
                            "app_background", "app_close"));
    const json& shone = got[2];
    EXPECT_EQ(shone["score"], 1);
    EXPECT_EQ(shone["attempts"], 1);
    EXPECT_NEAR(shone["responseTime"].get<double>(), 0.5, 0.02) << "from the reset, which counts nothing";
    // The reset after 1 s restarts the response clock alone; the offset still runs from the start,
    // 1 + 0.5 s.
    EXPECT_NEAR(shone["offsetTime"].get<double>(), 1.5, 0.02);
    EXPECT_EQ(got[3]["attempts"], 1);
    EXPECT_EQ(got[3]["score"], 1);

    EXPECT_EQ(got[4]["trial"], 2);
    EXPECT_FALSE(got[4].contains("seconds"));
    EXPECT_EQ(got[5]["level"], 3) << "the arguments win over the data";
    EXPECT_NEAR(got[5]["seconds"].get<double>(), 2, 0.02) << "since the level's completion";
    // The complete, made 2 s after the level ended, restarts the clock. The leave at the same
    // moment does not, so the finale 1 s later reads 1.
    EXPECT_NEAR(got[7]["seconds"].get<double>(), 1, 0.02) << "a trial's leave keeps the clock";
    EXPECT_EQ(got[7]["score"], 1);

    EXPECT_EQ(got[8]["element"], "waves_colour");
    EXPECT_EQ(got[8]["selection"], "blue");
    EXPECT_EQ(got[8]["type"], "random");
    EXPECT_THAT(calls.usageAnalytics, Contains("split_choose"));
    EXPECT_THAT(calls.engagement, Contains("split_choose"));
    EXPECT_EQ(calls.attribution.back(), "p1c0l8") << "the close's token";
}

TEST_F(Analytics, TheHubReportsUnderItsOwnKey) {
    auto game = start();
    MetagameAnalyticsInterceptor& hub = game->app.metagameAnalytics;
    hub.start();
    game->advance(2s);
    hub.swipe();
    hub.tap("norman");
    hub.drag("shell", {{"successes", 1}});
    hub.leave();

    const auto records = queued(*game);
    // The five hub calls above make the last five records; anything recorded after them would
    // shift these indices.
    const std::vector<json> hubs(records.end() - 5, records.end());
    for (const json& record : hubs) {
        EXPECT_EQ(record["activity"], "metagame_quillo");
        EXPECT_FALSE(record.contains("level") || record.contains("trial"));
        // The start count is on the leave and the interactions as well, not just on the start.
        EXPECT_EQ(record["activityStartCount"], 1);
    }
    EXPECT_EQ(hubs[1]["type"], "swipe");
    EXPECT_FALSE(hubs[1].contains("element"));
    // Counted from hub.start, 2 s before the swipe.
    EXPECT_NEAR(hubs[1]["seconds"].get<double>(), 2, 0.02);
    EXPECT_EQ(hubs[2]["element"], "norman");
    // The extra data given to drag ends up as fields of the record itself.
    EXPECT_EQ(hubs[3]["successes"], 1);
    EXPECT_EQ(hubs[4]["action"], "activity_leave");
}

TEST_F(Analytics, ScreensAreNamedShortAndTheSpinnerIsNotOne) {
    EXPECT_EQ(AnalyticsController::formatScreen("lib.scenes.popSignIn"), "popSignIn");
    // A name that contains metagame is cut down to that one word, whatever surrounds it, as the
    // next line shows too.
    EXPECT_EQ(AnalyticsController::formatScreen("metagame.metagameSceneController"), "metagame");
    EXPECT_EQ(AnalyticsController::formatScreen("x.oldmetagame2"), "metagame");
    EXPECT_EQ(AnalyticsController::formatScreen(""), std::nullopt);

    auto game = start();
    // Both overlays are empty scenes made for this test, so no content of theirs can add records.
    game->defineBlank("lib.scenes.popSpinner");
    game->defineBlank("lib.scenes.popHello");
    const auto before = queued(*game).size();
    // Shown and removed before the other overlay. It must leave neither a view nor a leave, and
    // must not become the next screen's previousScreen.
    game->app.appController.forwardAction({.showOverlay = "lib.scenes.popSpinner"});
    game->advance();
    game->app.appController.backAction({.removeOverlay = true});
    game->app.appController.forwardAction({.showOverlay = "lib.scenes.popHello"});
    game->advance();
    game->app.ui.report("btnWave", ScreenInteraction::Kind::button);
    game->app.appController.backAction({.removeOverlay = true});
    game->advance();

    const auto records = queued(*game);
    const std::vector<json> screens(records.begin() + static_cast<std::ptrdiff_t>(before), records.end());
    ASSERT_THAT(actions(screens), ElementsAre("screen_view", "screen_interaction", "screen_leave"));
    EXPECT_EQ(screens[0]["screen"], "pop_hello");
    EXPECT_EQ(screens[0]["previousScreen"], "scene_intro");
    EXPECT_EQ(screens[1]["element"], "btn_wave");
    EXPECT_EQ(screens[1]["type"], "button");
    // Removing the overlay uncovers the intro, so that is named as the next screen although no new
    // view is recorded for it.
    EXPECT_EQ(screens[2]["nextScreen"], "scene_intro");
}

TEST_F(Analytics, AQueueThatFailsCostsAnEntryInTheCrashLogAndNothingElse) {
    // A folder where the database file belongs, so that it cannot be opened.
    std::filesystem::create_directories(documents / "data.db");
    auto game = start();
    AnalyticsController& analytics = game->app.appDelegate.analytics;
    // Each sign-in fails to be stored again, yet the log may gain no further entry.
    for (int i = 0; i < 5; ++i)
        analytics.signIn();
    EXPECT_THAT(game->takeCrashes(), IsEmpty());
    const std::string log = documents.read("crashLog.txt");
    EXPECT_THAT(log, HasSubstr("sqlite error"));
    // The first and last match are at the same place, so the text occurs exactly once.
    EXPECT_EQ(log.find("sqlite error"), log.rfind("sqlite error")) << log;
    EXPECT_THAT(calls.usageAnalytics, Not(Contains("sign_in"))) << "a record that was not kept goes nowhere";
}

TEST_F(Analytics, ADamagedQueueIsMovedAsideOnceAndRecordingGoesOn) {
    // Not a database at all, and long enough that its survival byte for byte can be checked below.
    const std::string garbage(8192, 'q');
    documents.write("data.db", garbage);
    // The first run moves the file aside and starts a new one. The second must find the new one
    // sound and leave it alone, so one damaged copy remains.
    for (int run = 0; run < 2; ++run) {
        auto game = start();
        game->app.appDelegate.analytics.signIn();
        EXPECT_THAT(actions(queued(*game)), Contains("sign_in"));
        EXPECT_THAT(game->takeCrashes(), IsEmpty());
    }
    EXPECT_THAT(calls.usageAnalytics, Contains("sign_in"));
    std::vector<std::string> kept;
    for (const auto& entry : std::filesystem::directory_iterator(documents.path()))
        if (const std::string name = entry.path().filename().string(); name.starts_with("data.db.damaged-"))
            kept.push_back(name);
    ASSERT_THAT(kept, ElementsAre(MatchesRegex("data\\.db\\.damaged-[0-9]+")));
    EXPECT_EQ(documents.read(kept[0]), garbage);
    // Compared whole: after two runs the log holds this single entry and nothing else.
    EXPECT_EQ(documents.read("crashLog.txt"),
              "analytics queue: moved the damaged data.db aside as " + kept[0] + " and started a new one");
}

TEST_F(Analytics, TheEngagementServiceLearnsTheActivityPlayedMost) {
    auto game = start();
    game->signIn();
    AnalyticsController& analytics = game->app.appDelegate.analytics;
    // The totals decide, not the latest or longest play: castle leads with 30, fishy passes it
    // with 60, and castle returns to the top with 30 + 40 = 70.
    for (const auto& [activity, seconds] : {std::pair{"castle", 30}, {"fishy", 60}, {"castle", 40}})
        analytics.activityLevelComplete(activity, 1, 1, {{"duration", seconds}});
    // Without a duration there is nothing to add up, so this fourth completion sends no attributes
    // and the count below stays at 3.
    analytics.activityLevelComplete("pitchy", 1, 1, {});

    ASSERT_THAT(calls.userAttributes, SizeIs(3));
    EXPECT_EQ(calls.userAttributes[0], (json{{"greatest_activity", "castle"}, {"name", "Robin"}}));
    EXPECT_EQ(calls.userAttributes[1]["greatest_activity"], "fishy");
    EXPECT_EQ(calls.userAttributes[2]["greatest_activity"], "castle");
}

TEST_F(Analytics, ACrashIsSentToTheUsageServiceOnlyWhenAsked) {
    Settings asked = settings();
    asked.attemptCrashUpload = true;
    auto game = start(asked);
    // Longer than the limit: 12000 characters must arrive cut to 10000.
    game->app.logger.reportCrash(std::string(12000, 'x'));
    ASSERT_THAT(calls.usageAnalytics, Contains("wuk_crash"));
    const json& crash = calls.usageRecords.back();
    EXPECT_EQ(crash["log"].get<std::string>().size(), 10000U);
    // Unlike the records of the queue, the crash carries no device id, and it reaches neither the
    // queue nor the engagement client.
    EXPECT_FALSE(crash.contains("deviceId"));
    EXPECT_THAT(actions(queued(*game)), Not(Contains("wuk_crash")));
    EXPECT_THAT(calls.engagement, Not(Contains("wuk_crash")));
}

TEST_F(Analytics, ADevelopmentBuildRefusesMisnamedFields) {
    Settings development = settings();
    // The checks for bad names hang on this setting, not on how the tests were compiled.
    development.releaseBuild = false;
    auto game = start(development);
    AnalyticsController& analytics = game->app.appDelegate.analytics;
    // A field called name is refused, and so are an empty action and an empty activity; each must
    // throw to the caller.
    EXPECT_THROW(analytics.addAction("tap", {{"name", "x"}}), std::invalid_argument);
    EXPECT_THROW(analytics.addAction("", {}), std::invalid_argument);
    EXPECT_THROW(analytics.activityStart("", 1, 1), std::invalid_argument);
}

} // namespace
} // namespace quillo
