/*
 * Posts batches of analytics records to the service and then reads its database file to see what
 * was kept. The tests cover the shape and size a batch must have, the limit on the number of
 * records and the budget of bytes, both of which drop the oldest records first. The records are
 * numbered, so the first and last number left show where the cut fell. Tests that need other
 * limits stop the service and start it again with their own options.
 */
#include "service/database.hpp"
#include "service_fixture.hpp"

namespace service_test {
namespace {

using namespace testing;
using nlohmann::json;

class AnalyticsTest : public ServiceTest {
protected:
    /// The records stored, oldest first, each with the time it came.
    std::vector<std::pair<std::int64_t, json>> stored() {
        // Opens the service's file separately, so what it finds has really been written there.
        service::Database database(folder / "data/analytics.db");
        auto row = database.query("SELECT received_at, record FROM records ORDER BY id");
        std::vector<std::pair<std::int64_t, json>> records;
        while (row.next())
            records.emplace_back(row.integer(0), json::parse(row.text(1)));
        return records;
    }

    static json batch(int first, int count) {
        json records = json::array();
        for (int number = first; number < first + count; ++number)
            records.push_back({{"event", "tap"}, {"number", number}});
        return {{"analytics", records}};
    }
};

TEST_F(AnalyticsTest, KeepsEachRecordWithTheTimeItCame) {
    const json records =
        json::array({{{"event", "swim"}, {"fish", {{"kind", "cod"}, {"ms", 1.5}}}}, {{"é", ""}}});
    const auto answer = post("/analytics.json", {{"analytics", records}});
    EXPECT_EQ(answer.status, 201) << answer.text;
    EXPECT_EQ(answer.body, (json{{"accepted", 2}}));
    turnClock(std::chrono::seconds(30));
    EXPECT_EQ(post("/analytics.json", {{"analytics", json::array()}}).body, (json{{"accepted", 0}}));
    // A hundred records are the most a batch may hold; 101 are refused below. With the two records
    // and the empty batch before it, this makes 2 + 0 + 100 = 102.
    EXPECT_EQ(post("/analytics.json", batch(0, 100)).status, 201);

    const auto kept = stored();
    ASSERT_THAT(kept, SizeIs(102));
    const auto start =
        std::chrono::duration_cast<std::chrono::seconds>(startTime().time_since_epoch()).count();
    EXPECT_EQ(kept[0], std::pair(start, records[0]));
    EXPECT_EQ(kept[1], std::pair(start, records[1]));
    EXPECT_EQ(kept[2].first, start + 30);
}

TEST_F(AnalyticsTest, RefusesABatchOfAnotherShapeWhole) {
    json tooLarge = batch(0, 2);
    // The first record stays valid, so the test can show that one bad record refuses the whole
    // batch.
    tooLarge["analytics"][1]["blob"] = std::string(120 * 1024, 'x');
    const std::pair<json, int> refused[] = {
        {json::object(), 422},
        {{{"analytics", json::object()}}, 422},
        {{{"analytics", "tap"}}, 422},
        {{{"analytics", {{{"event", "tap"}}, 5}}}, 422},
        {{{"analytics", {{{"event", "tap"}}, json::array()}}}, 422},
        {batch(0, 101), 422},
        {tooLarge, 422},
        {json::array({{{"event", "tap"}}}), 400},
    };
    for (const auto& [body, status] : refused) {
        const auto answer = post("/analytics.json", body);
        EXPECT_EQ(answer.status, status) << body.dump().substr(0, 200);
        EXPECT_TRUE(answer.body.is_object()) << answer.text;
    }
    EXPECT_THAT(stored(), IsEmpty());
}

TEST_F(AnalyticsTest, DropsTheOldestPastTheLimit) {
    stop();
    start({.analyticsLimit = 5});
    EXPECT_EQ(post("/analytics.json", batch(0, 3)).status, 201);
    EXPECT_EQ(post("/analytics.json", batch(3, 4)).status, 201);
    auto kept = stored();
    ASSERT_THAT(kept, SizeIs(5));
    // Numbers 0 to 6 came in, and a limit of five leaves 2 to 6.
    EXPECT_EQ(kept.front().second["number"], 2);
    EXPECT_EQ(kept.back().second["number"], 6);

    EXPECT_EQ(post("/analytics.json", batch(7, 8)).status, 201) << "a batch larger than the limit";
    kept = stored();
    ASSERT_THAT(kept, SizeIs(5));
    EXPECT_EQ(kept.front().second["number"], 10);
}

// Anyone on the machine may post analytics, so what they take on disk must stay small.
TEST_F(AnalyticsTest, KeepsTheNewestWithinItsBudgetOfBytes) {
    // Leaves 64 bytes for the record's other fields, which keeps it below 100 KiB. Five batches of
    // 100 such records come to almost 49 MiB, well past the budget.
    const std::string blob(100 * 1024 - 64, 'x');
    constexpr int batches = 5;
    for (int number = 0; number < batches * 100; number += 100) {
        json big = batch(number, 100);
        for (auto& record : big["analytics"])
            record["blob"] = blob;
        ASSERT_EQ(post("/analytics.json", big).status, 201);
    }
    std::uintmax_t onDisk = 0;
    // Any file whose name starts with the database's name counts, so a journal beside it is
    // included.
    for (const auto& entry : std::filesystem::directory_iterator(folder / "data"))
        if (entry.path().filename().string().starts_with("analytics.db"))
            onDisk += entry.file_size();
    EXPECT_LE(onDisk, 48u << 20);

    service::Database database(folder / "data/analytics.db");
    auto kept = database.query("SELECT MIN(json_extract(record, '$.number')), "
                               "MAX(json_extract(record, '$.number')), SUM(length(record)) FROM records");
    ASSERT_TRUE(kept.next());
    EXPECT_GT(kept.integer(0), 0);
    EXPECT_EQ(kept.integer(1), batches * 100 - 1);
    // The records are plain ASCII, so their length in characters is also their length in bytes.
    // The lower bound shows that trimming leaves less than 1 MiB of the budget unused, about ten
    // records here.
    EXPECT_LE(kept.integer(2), 32 << 20);
    EXPECT_GT(kept.integer(2), 31 << 20);
}

TEST_F(AnalyticsTest, CountsTheBytesThatItKeptBeforeARestart) {
    const auto size = batch(10, 1)["analytics"][0].dump().size(); // As long as any from 10 to 99.
    const auto restart = [&] {
        stop();
        start({.analyticsBytes = 10 * size});
    };
    restart();
    EXPECT_EQ(post("/analytics.json", batch(10, 6)).status, 201);
    // A service that counted from zero after this restart would see six new records, find them
    // within the budget and keep all twelve.
    restart();
    EXPECT_EQ(post("/analytics.json", batch(16, 6)).status, 201);
    auto kept = stored();
    ASSERT_THAT(kept, SizeIs(10));
    // Numbers 10 to 21 came in and ten fit, so 10 and 11 went.
    EXPECT_EQ(kept.front().second["number"], 12);

    EXPECT_EQ(post("/analytics.json", batch(30, 12)).status, 201) << "a batch larger than the budget";
    kept = stored();
    ASSERT_THAT(kept, SizeIs(10));
    EXPECT_EQ(kept.front().second["number"], 32);
    EXPECT_EQ(kept.back().second["number"], 41);
}

} // namespace
} // namespace service_test
