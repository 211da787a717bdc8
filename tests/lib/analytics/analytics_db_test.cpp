#include "../device_fixture.hpp"
#include "lib/analytics/analytics_db.hpp"

#include <sqlite3.h>

namespace {

using namespace quillo;
using namespace testing;
using nlohmann::json;

class AnalyticsDbTest : public support::DeviceFixture {
protected:
    std::filesystem::path file() const { return documents / "data.db"; }

    std::vector<json> queued(AnalyticsDb& queue) {
        std::vector<json> all;
        queue.batch([&](const std::vector<json>& records, const auto&) { all = records; });
        return all;
    }

    /// Runs SQL on the file through a connection of its own.
    void sql(const std::string& statement) {
        Database other(file());
        Orm(other, "analytics", logger).execute(statement);
    }

    Database db{file()};
    AnalyticsDb queue{db, logger, [this] { return system.wallClock(); }};
};

TEST_F(AnalyticsDbTest, RecordsComeBackOldestFirstAndUnchanged) {
    queue.init();
    const json quoted = {{"action", "tap"}, {"element", "Robin's 'boat'); DROP TABLE analytics; --"}};
    queue.addData(quoted);
    system.wallClockBase -= std::chrono::hours(1);
    queue.addData({{"action", "earlier"}});
    queue.addData({{"action", "big"}, {"log", std::string(AnalyticsDb::longestRecord, 'x')}});

    EXPECT_THAT(queued(queue),
                ElementsAre(json{{"action", "earlier"}}, json{{"action", "too_long"}}, quoted));
}

TEST_F(AnalyticsDbTest, OnlyATableOfAnotherLayoutIsRebuilt) {
    sql("CREATE TABLE analytics (id INTEGER PRIMARY KEY, stamp REAL, data TEXT)");
    sql("INSERT INTO analytics (stamp, data) VALUES (1, '{\"action\": \"old\"}')");
    queue.init();
    EXPECT_THAT(queued(queue), IsEmpty());

    queue.addData({{"action", "kept"}});
    queue.init();
    EXPECT_THAT(queued(queue), SizeIs(1));

    // Another connection that holds the write lock must not cost the rows.
    Database other(file());
    Orm locker(other, "analytics", logger);
    locker.execute("BEGIN EXCLUSIVE");
    EXPECT_THROW(queue.addData({{"action", "blocked"}}), SqlError);
    queue.init();
    locker.rollback();
    EXPECT_THAT(queued(queue), SizeIs(1));

    // Nor may a file that SQLite cannot read be given up for a new one.
    const std::string garbage(8192, 'q');
    const auto broken = documents.write("broken.db", garbage);
    Database brokenDb(broken);
    EXPECT_THROW(AnalyticsDb(brokenDb, logger, [] { return std::chrono::system_clock::now(); }).init(),
                 SqlError);
    EXPECT_EQ(documents.read("broken.db"), garbage);
}

TEST_F(AnalyticsDbTest, ARowThatHoldsNoRecordIsDroppedAndHoldsUpNothing) {
    queue.init();
    sql("INSERT INTO analytics (createdAtSeconds, data) VALUES (0, 'not json')");
    sql("INSERT INTO analytics (createdAtSeconds, data) VALUES (0, '[1]')");
    queue.addData({{"action", "fine"}});

    EXPECT_THAT(queued(queue), ElementsAre(json{{"action", "fine"}}));
    EXPECT_THAT(queue.orm().selectAll({}), SizeIs(1));
}

TEST_F(AnalyticsDbTest, ATransactionSucceedsOnlyWhenItsCommitDoes) {
    queue.init();
    Orm& orm = queue.orm();
    EXPECT_TRUE(orm.inTransaction([&] { queue.addData({{"action", "a"}}); }));
    EXPECT_FALSE(orm.inTransaction([&] {
        queue.addData({{"action", "b"}});
        throw std::runtime_error("no");
    }));
    EXPECT_THAT(orm.selectAll({}), SizeIs(1));

    // A deferred foreign key fails only at the commit.
    orm.execute("CREATE TABLE parent (id INTEGER PRIMARY KEY)");
    orm.execute("CREATE TABLE child (parent INTEGER REFERENCES parent(id) DEFERRABLE INITIALLY DEFERRED)");
    orm.execute("PRAGMA foreign_keys = ON");
    EXPECT_FALSE(orm.inTransaction([&] { orm.execute("INSERT INTO child VALUES (42)"); }));
    EXPECT_THAT(Orm(db, "child", logger).selectAll({}), IsEmpty());
}

// A crash test counts these lines as the rows that must survive, so one comes only with a committed row.
TEST_F(AnalyticsDbTest, SaysStoredWithTheIdOfEachCommittedRowOnly) {
    queue.init();
    queue.addData({{"action", "first"}});
    Database other(file());
    Orm locker(other, "analytics", logger);
    locker.execute("BEGIN EXCLUSIVE");
    EXPECT_THROW(queue.addData({{"action", "blocked"}}), SqlError);
    locker.rollback();
    queue.addData({{"action", "second"}});

    std::vector<std::string> said;
    std::ranges::copy_if(system.printed, std::back_inserter(said),
                         [](const std::string& line) { return line.starts_with("<db>: Stored record"); });
    std::vector<std::int64_t> ids;
    queue.batch([&](const auto&, const std::vector<std::int64_t>& given) { ids = given; });
    ASSERT_THAT(ids, SizeIs(2));
    EXPECT_THAT(said, ElementsAre("<db>: Stored record " + std::to_string(ids[0]),
                                  "<db>: Stored record " + std::to_string(ids[1])));
}

TEST_F(AnalyticsDbTest, TheMapperWritesItsStatements) {
    const Orm orm(db, "analytics", logger);
    EXPECT_EQ(orm.generateSelect({}), "SELECT * FROM analytics");
    EXPECT_EQ(orm.generateSelect({.columns = "id", .where = "id > 3", .order = "id", .limit = 2}),
              "SELECT id FROM analytics WHERE id > 3 ORDER BY id LIMIT 2");
    EXPECT_EQ(Orm::toSqlString("it's"), "'it''s'");

    Database nowhere(documents / "missing" / "data.db");
    EXPECT_THROW(AnalyticsDb(nowhere, logger, [] { return std::chrono::system_clock::now(); }).init(),
                 SqlError);
}

} // namespace
