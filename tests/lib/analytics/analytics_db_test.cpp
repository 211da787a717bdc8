/*
 * Runs the stored analytics queue against real SQLite files in a temporary documents folder: what
 * it keeps, in which order, and how it copes with locks, damage and rows it did not write. A queue
 * gets init() before records are added, and batch() then hands back the records together with
 * their row ids. Locks and outside changes come from further connections to the same file, so the
 * queue meets them as it would those of another process.
 */
#include "../device_fixture.hpp"
#include "lib/analytics/analytics_db.hpp"

#include <sqlite3.h>

#include <fstream>
#include <sstream>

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

    // Declared before queue, which works on this connection. The initialiser may call file(),
    // because the documents folder belongs to the base class and already exists.
    Database db{file()};
    AnalyticsDb queue{db, logger, [this] { return system.wallClock(); }};
};

TEST_F(AnalyticsDbTest, RecordsComeBackOldestFirstAndUnchanged) {
    queue.init();
    const json quoted = {{"action", "tap"}, {"element", "Robin's 'boat'); DROP TABLE analytics; --"}};
    queue.addData(quoted);
    // The two records added from here on get a time an hour before the first, so they must come
    // back ahead of it.
    system.wallClockBase -= std::chrono::hours(1);
    queue.addData({{"action", "earlier"}});
    // The text alone has the longest allowed length, so the whole JSON exceeds it and a short
    // too_long record is stored in its place.
    queue.addData({{"action", "big"}, {"log", std::string(AnalyticsDb::longestRecord, 'x')}});

    EXPECT_THAT(queued(queue),
                ElementsAre(json{{"action", "earlier"}}, json{{"action", "too_long"}}, quoted));
}

TEST_F(AnalyticsDbTest, OnlyATableOfAnotherLayoutIsRebuilt) {
    // This table has a stamp column and no createdAtSeconds, so init() replaces it and its row is
    // lost.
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
    // init() runs while the lock is held and must not take the refusal for a wrong layout. The one
    // row left is kept; blocked was never stored.
    queue.init();
    locker.rollback();
    EXPECT_THAT(queued(queue), SizeIs(1));
}

TEST_F(AnalyticsDbTest, ADamagedFileIsMovedAsideOnceForANewQueue) {
    namespace fs = std::filesystem;
    const auto wallClock = [this] { return system.wallClock(); };
    // A queue of 200 records, spread over some 30 pages of 4096 bytes.
    const auto filled = [&](const std::string& name) {
        fs::path file = documents / name;
        // Both objects end with the lambda. Closing the last connection makes SQLite move its
        // write-ahead log into the main file, so the file is complete when its size is measured
        // for the damage.
        Database made(file);
        AnalyticsDb full(made, logger, wallClock);
        full.init();
        for (int i = 0; i < 200; ++i)
            full.addData({{"action", "old"}, {"pad", std::string(400, 'p')}});
        return file;
    };
    const auto overwrite = [](const fs::path& file, std::uintmax_t from) {
        // Junk replaces everything from the offset to the end and the size stays the same. The
        // offset must not exceed the size, or the unsigned difference wraps round. Opening for
        // input as well as output keeps the bytes before the offset.
        const std::string junk(fs::file_size(file) - from, 'q');
        std::fstream(file, std::ios::in | std::ios::out | std::ios::binary)
            .seekp(static_cast<std::streamoff>(from))
            .write(junk.data(), static_cast<std::streamsize>(junk.size()));
    };
    const std::vector<std::pair<std::string, std::function<void(const fs::path&)>>> damages{
        {"no database at all", [](const fs::path& file) { std::ofstream(file) << std::string(8192, 'q'); }},
        {"a sound schema over a damaged table", [&](const fs::path& file) { overwrite(file, 4096); }},
        // The first row still reads, but no new one can be written.
        {"a damaged last page", [&](const fs::path& file) { overwrite(file, fs::file_size(file) - 4096); }},
    };
    // Built once from the clock's seconds: 100 would give .damaged-100. The expected names hold
    // only while the clock stays in that second.
    const std::string aside =
        ".damaged-" +
        std::to_string(
            std::chrono::duration_cast<std::chrono::seconds>(wallClock().time_since_epoch()).count());
    for (std::size_t i = 0; i < damages.size(); ++i) {
        const auto& [damage, make] = damages[i];
        const std::string name = "queue" + std::to_string(i) + ".db";
        // The first damage writes its file from nothing; the others need a filled queue to spoil.
        const fs::path file = i == 0 ? documents / name : filled(name);
        make(file);
        const std::string before = documents.read(name);
        // The first start sets the damaged file aside and stores one record; the second finds the
        // new file and adds another, so start + 1 records are expected.
        for (int start = 0; start < 2; ++start) {
            Database damaged(file);
            AnalyticsDb queue(damaged, logger, wallClock);
            EXPECT_NO_THROW({
                queue.init();
                queue.addData({{"action", "new"}});
            }) << damage;
            EXPECT_EQ(queued(queue), std::vector<json>(start + 1, json{{"action", "new"}})) << damage;
        }
        EXPECT_EQ(documents.read(name + aside), before) << damage;
        const std::string log = documents.read("crashLog.txt");
        std::string move = "moved the damaged ";
        move.append(name).append(" aside as ").append(name).append(aside).append(" and");
        EXPECT_THAT(log, HasSubstr(move)) << damage;
        // Equal first and last positions mean the line was logged once over both starts. The
        // closing "and" in the text keeps a longer name, such as one ending in -2, from matching.
        EXPECT_EQ(log.find(move), log.rfind(move)) << damage;
    }

    // Damaged again in the same second: the first one kept stays as it was.
    const std::string first = documents.read("queue0.db" + aside);
    documents.write("queue0.db", "again");
    Database again(documents / "queue0.db");
    AnalyticsDb(again, logger, wallClock).init();
    EXPECT_EQ(documents.read("queue0.db" + aside + "-2"), "again");
    EXPECT_EQ(documents.read("queue0.db" + aside), first);
}

TEST_F(AnalyticsDbTest, TheFileAndItsLogAreTheOwnersAlone) {
    namespace fs = std::filesystem;
    const auto mode = [](const fs::path& file) {
        std::ostringstream octal;
        octal << std::oct << static_cast<unsigned>(fs::status(file).permissions());
        return octal.str();
    };
    queue.init();
    // SQLite keeps the -wal and -shm files only while the database is in use, so they are checked
    // with db still open.
    queue.addData();
    for (const char* name : {"data.db", "data.db-wal", "data.db-shm"})
        EXPECT_EQ(mode(documents / name), "600") << name;

    // As earlier versions left it.
    const auto readable = documents.write("readable.db", "");
    fs::permissions(readable, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                  fs::perms::others_read);
    // Opening the database is enough to narrow the mode from 644; no queue is involved.
    const Database reopened(readable);
    EXPECT_EQ(mode(readable), "600");
}

TEST_F(AnalyticsDbTest, ARowThatHoldsNoRecordIsDroppedAndHoldsUpNothing) {
    queue.init();
    // Time 0 puts both bad rows ahead of the good one. The first is no JSON, the second is JSON
    // but no object.
    sql("INSERT INTO analytics (createdAtSeconds, data) VALUES (0, 'not json')");
    sql("INSERT INTO analytics (createdAtSeconds, data) VALUES (0, '[1]')");
    queue.addData({{"action", "fine"}});

    EXPECT_THAT(queued(queue), ElementsAre(json{{"action", "fine"}}));
    // Counts the rows of the table itself, so the bad ones must be deleted and not just skipped.
    EXPECT_THAT(queue.orm().selectAll({}), SizeIs(1));
}

TEST_F(AnalyticsDbTest, ATransactionSucceedsOnlyWhenItsCommitDoes) {
    queue.init();
    Orm& orm = queue.orm();
    EXPECT_TRUE(orm.inTransaction([&] { queue.addData({{"action", "a"}}); }));
    // inTransaction() catches the exception, undoes the insert and returns false, so only a
    // remains.
    EXPECT_FALSE(orm.inTransaction([&] {
        queue.addData({{"action", "b"}});
        throw std::runtime_error("no");
    }));
    EXPECT_THAT(orm.selectAll({}), SizeIs(1));

    // A deferred foreign key fails only at the commit.
    orm.execute("CREATE TABLE parent (id INTEGER PRIMARY KEY)");
    orm.execute("CREATE TABLE child (parent INTEGER REFERENCES parent(id) DEFERRABLE INITIALLY DEFERRED)");
    // SQLite may leave foreign keys unchecked by default, and it ignores this setting inside a
    // transaction.
    orm.execute("PRAGMA foreign_keys = ON");
    EXPECT_FALSE(orm.inTransaction([&] { orm.execute("INSERT INTO child VALUES (42)"); }));
    // Read over the same connection, which would still see the row if the failed commit were not
    // rolled back.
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
    // Ends the test on a wrong count, since ids[0] and ids[1] are read next.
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

    // Making this object does not throw; the missing folder shows up only in init().
    Database nowhere(documents / "missing" / "data.db");
    EXPECT_THROW(AnalyticsDb(nowhere, logger, [] { return std::chrono::system_clock::now(); }).init(),
                 SqlError);
}

} // namespace
