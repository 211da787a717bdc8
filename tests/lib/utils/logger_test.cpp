/*
 * Checks which channels Logger prints, how it renders values, and how it records crashes. Printed
 * lines are read from the fixture's system, the crash log from its documents directory, and crash
 * reports from the crashed signal.
 */
#include "../device_fixture.hpp"
#include "engine/core/scope.hpp"

#include <nlohmann/json.hpp>

namespace quillo {
namespace {

using namespace testing;
using Names = std::vector<std::string>;
using LoggerTest = support::DeviceFixture;

TEST_F(LoggerTest, PrintsOnlyTheEnabledChannels) {
    const auto printedWith = [&](const std::optional<Names>& channels) {
        system.printed.clear();
        Logger fresh(system);
        // No expected list below holds this line: before initChannels nothing is printed, not even
        // an error.
        fresh.print("error", "too early");
        fresh.initChannels(channels);
        for (const char* channel : {"network", "Network", "error"})
            fresh.print(channel, 1);
        return system.printed;
    };
    EXPECT_THAT(printedWith(std::nullopt), ElementsAre("ORVEL_WARNING: No log channels enabled"));
    // Once a list is given, error is printed even if unlisted. Channel names are case-sensitive,
    // so "Network" needs "ALL".
    EXPECT_THAT(printedWith(Names{}), ElementsAre("<error>: 1"));
    EXPECT_THAT(printedWith(Names{"network"}), ElementsAre("<network>: 1", "<error>: 1"));
    EXPECT_THAT(printedWith(Names{"ALL"}), SizeIs(3));
}

TEST_F(LoggerTest, RendersValuesAndKeepsTheNewestLineFirst) {
    logger.print("a", "", 2.50, std::optional<int>(), true, engine::Duration(40), std::vector{1, 2});
    logger.print("b", nlohmann::json{{"k", "\xff"}}, std::filesystem::path("x/y"));
    logger.print("c");
    EXPECT_EQ(logger.getDeviceConsole(),
              "<c>: \n<b>: {\"k\":\"\uFFFD\"} x/y\n<a>:  2.5 nil true 40 {1, 2}\n");
}

TEST_F(LoggerTest, CrashLogHasTheNewestEntryFirstAndStaysUtf8) {
    EXPECT_FALSE(logger.readLogFile());
    logger.reportCrash("first");
    // Each byte of a malformed sequence is replaced by itself: two for the cut-off character,
    // three for the surrogate, two for the overlong form.
    logger.reportCrash("second \xe3\x81 \xed\xa0\x80 \xc0\xaf あ");
    EXPECT_THAT(
        documents.read("crashLog.txt"),
        MatchesRegex("<[0-9]{2}:[0-9]{2}:00>: second (\uFFFD){2} (\uFFFD){3} (\uFFFD){2} あ\n\n\nfirst"));
}

TEST_F(LoggerTest, ReportsWholeCharactersEvenWhenTheLogCannotBeWritten) {
    engine::Diagnostics diagnostics;
    engine::Scheduler scheduler(diagnostics);
    engine::Scope scope(scheduler);
    std::vector<CrashReport> reports;
    scope.on(logger.crashed, [&](const CrashReport& report) { reports.push_back(report); });

    const std::string head = std::string(9999, 'x') + "あ";
    logger.reportCrash(head + "い");
    // An entry that opens the log has no time before it.
    EXPECT_EQ(documents.read("crashLog.txt"), head + "い");

    std::filesystem::remove_all(documents.path());
    logger.reportCrash("lost");
    EXPECT_THAT(system.printed, Contains("<logger>: Could not write log file crashLog.txt"));
    // The report stops after 9,999 + 1 = 10,000 characters, counted whole and not in bytes, while
    // the file keeps the last one too.
    EXPECT_THAT(reports, ElementsAre(FieldsAre(SizeIs(8), head), FieldsAre(SizeIs(8), "lost")));
}

} // namespace
} // namespace quillo
