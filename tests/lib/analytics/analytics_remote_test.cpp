/*
 * Checks how the uploader empties the queue into a fake web service, and when it holds back.
 * triggerPut() starts an upload; after an accepted batch its rows are deleted and the next batch
 * goes, until a selection comes back empty. Waiting periods run on the driver's simulated clock,
 * but replies arrive on their own, so tests wait for them before checking. An error from the queue
 * itself ends up in the problems list.
 */
#include "lib/analytics/analytics_remote.hpp"
#include "lib/utils/logger.hpp"
#include "support/driver.hpp"
#include "support/fake_service.hpp"
#include "support/real_time.hpp"

#include <gmock/gmock.h>

#include <future>

namespace {

using namespace quillo;
using namespace testing;
using nlohmann::json;
using support::FakeService;

class AnalyticsRemoteTest : public Test {
protected:
    AnalyticsRemoteTest() { db.init(); }

    void queue(int count, const std::string& action = "tap") {
        for (int i = 0; i < count; ++i)
            db.addData({{"action", action}, {"number", i}, {"createdAt", "now"}});
    }

    /// The batches that reached the service, as the numbers of their records.
    std::vector<std::size_t> batchSizes() const {
        std::vector<std::size_t> sizes;
        for (const auto& request : service.requestsTo("/analytics.json"))
            sizes.push_back(json::parse(request.body).at("analytics").size());
        return sizes;
    }

    std::size_t rowsLeft() { return db.orm().selectAll({}).size(); }

    void wait(std::chrono::seconds time) { driver.advance(time); }

    FakeService service;
    support::Driver driver;
    Logger logger{driver.system()};
    Restua restua{driver.engine().ports.http, driver.engine().scheduler, logger};
    support::TempFolder folder;
    Database database{folder / "data.db"};
    AnalyticsDb db{database, logger, [this] { return driver.system().wallClock(); }};
    std::vector<std::string> problems;
    // Declared last so that it is destroyed first, before the queue, the HTTP client and the
    // problems list that it or its callbacks use.
    AnalyticsRemote remote{restua, db, service.url(), [this] { return driver.system().wallClock(); },
                           [this](const std::exception& error) { problems.emplace_back(error.what()); }};
};

TEST_F(AnalyticsRemoteTest, OneTriggerDrainsTheQueueBatchByBatch) {
    service.answer(201, R"({"accepted": 100})");
    queue(250);
    remote.triggerPut();
    driver.awaitReplies();

    // At most 100 records go in one request, so 250 make 100, 100 and 50.
    EXPECT_THAT(batchSizes(), ElementsAre(100, 100, 50));
    EXPECT_EQ(rowsLeft(), 0U);

    const json body = json::parse(service.requests().front().body);
    EXPECT_EQ(body.size(), 1U);
    // createdAt goes out as created_at; the other keys keep their names.
    EXPECT_EQ(body["analytics"][0], (json{{"action", "tap"}, {"number", 0}, {"created_at", "now"}}));

    // The drain ended with an empty selection, less than five seconds ago.
    queue(1);
    remote.triggerPut();
    driver.awaitReplies();
    EXPECT_THAT(batchSizes(), SizeIs(3));
    wait(std::chrono::seconds(5));
    remote.triggerPut();
    driver.awaitReplies();
    EXPECT_THAT(batchSizes(), ElementsAre(100, 100, 50, 1));
}

TEST_F(AnalyticsRemoteTest, AfterAFailureNothingIsSentForAMinuteAndNothingIsLost) {
    service.answer(500, "");
    queue(3);
    remote.triggerPut();
    driver.awaitReplies();
    EXPECT_THAT(batchSizes(), ElementsAre(3));

    service.answer(200, "not json");
    // One second short of the minute, so the next trigger sends nothing; the second added below
    // completes it.
    wait(std::chrono::seconds(59));
    queue(1, "late");
    remote.triggerPut();
    driver.awaitReplies();
    EXPECT_THAT(batchSizes(), SizeIs(1));

    wait(std::chrono::seconds(1));
    remote.triggerPut();
    driver.awaitReplies();
    EXPECT_THAT(batchSizes(), ElementsAre(3, 4)) << "a reply that is not JSON is a failure too";
    EXPECT_EQ(rowsLeft(), 4U);

    // An empty 204 counts as success, unlike the 200 above with a body that is not JSON.
    service.answer(204, "");
    wait(std::chrono::seconds(60));
    remote.triggerPut();
    driver.awaitReplies();
    EXPECT_EQ(rowsLeft(), 0U);
    const json last = json::parse(service.requests().back().body);
    std::vector<std::pair<std::string, int>> sent;
    for (const json& record : last.at("analytics"))
        sent.emplace_back(record.at("action"), record.at("number"));
    EXPECT_THAT(sent, ElementsAre(Pair("tap", 0), Pair("tap", 1), Pair("tap", 2), Pair("late", 0)))
        << "oldest first";
}

TEST_F(AnalyticsRemoteTest, APostLongUnansweredHoldsBackNewStartsForAMinute) {
    std::promise<void> release;
    // Requests wait on one future, so none is answered before set_value(). It is shared so that
    // the handler can be copied.
    service.answer([answered = release.get_future().share()](const FakeService::Request&) {
        answered.wait();
        return FakeService::Reply{201, "{}"};
    });
    queue(1);
    remote.triggerPut();
    wait(std::chrono::seconds(30));
    remote.triggerPut();
    // 30 + 29 = 59 seconds after the post, so the triggers so far start nothing new; the one at 60
    // does.
    wait(std::chrono::seconds(29));
    remote.triggerPut();
    EXPECT_TRUE(support::eventually([&] { return batchSizes().size() == 1; }));

    wait(std::chrono::seconds(1));
    remote.triggerPut();
    EXPECT_TRUE(support::eventually([&] {
        // Advancing by 0 lets the engine work while the simulated clock stands still.
        driver.advance(std::chrono::milliseconds(0));
        return batchSizes().size() == 2;
    })) << "the oldest rows go again";
    // Frees both held replies. The same row was posted twice, so the second reply finds it already
    // gone and must do no harm.
    release.set_value();
    driver.awaitReplies();
    EXPECT_EQ(rowsLeft(), 0U);
}

TEST_F(AnalyticsRemoteTest, AQueueThatFailsIsReportedAndEndsTheUpload) {
    db.orm().execute("DROP TABLE analytics");
    remote.triggerPut();
    driver.awaitReplies();
    // Code 1 is SQLite's general error, here for the dropped table. It reaches the callback once
    // and is not thrown out of triggerPut().
    EXPECT_THAT(problems, ElementsAre(HasSubstr("sqlite error: 1")));
    EXPECT_THAT(service.requests(), IsEmpty());
}

} // namespace
