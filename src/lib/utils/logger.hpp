#pragma once

#include "engine/core/signal.hpp"
#include "engine/ports/system.hpp"
#include "lib/utils/to_text.hpp"

#include <deque>
#include <set>

namespace quillo {

struct CrashReport {
    std::string time; ///< Local, as "13:05:09".
    std::string log;  ///< The first 10000 characters of the trace.
};

/// Log lines on named channels, and the crash log in the documents folder.
class Logger {
public:
    explicit Logger(engine::System& system) : system_(system) {}

    /// Enables "error" and the channels listed; "all" enables every one. Until then lines are dropped.
    void initChannels(const std::optional<std::vector<std::string>>& logChannels);

    /// Writes "<channel>: " and the values, as `toText` gives them, with blanks between.
    template <class... Values>
    void print(std::string_view channel, const Values&... values) {
        if (prints(channel))
            printLine(channel, {toText(values)...});
    }

    /// Whether `print` would write, for callers whose values are costly to come by.
    bool prints(std::string_view channel) const { return enableAll_ || channels_.contains(channel); }

    /// Whether the name is among the enabled ones, in any case.
    bool isActiveChannel(std::string_view name) const;

    /// Writes to the console, whatever the channels.
    void oldPrint(std::string_view line) { system_.print(line); }

    /// Every line that `print` wrote, the newest first.
    std::string getDeviceConsole() const;

    /// Puts the trace into the crash log, then tells `crashed`.
    void reportCrash(std::string_view trace);
    engine::Signal<const CrashReport&> crashed;

    /// Adds a text at the head of the crash log.
    void dumpLog(std::string_view text);
    std::optional<std::string> readLogFile() { return readActualLogFile(crashLog()); }

    std::optional<std::string> readActualLogFile(const std::filesystem::path& file);
    bool writeLogFile(std::string_view text, const std::filesystem::path& file);

private:
    void printLine(std::string_view channel, std::initializer_list<std::string> values);
    std::filesystem::path crashLog() const;
    std::string timeStamp() const;

    engine::System& system_;
    std::set<std::string, std::less<>> channels_;
    bool enableAll_ = false;
    std::deque<std::string> console_;
};

} // namespace quillo
