/*
 * Writes log lines to the console, keeps them in memory with the newest first, and maintains a
 * crash log file. The enabled channels decide which lines pass, and without a channel list none
 * do. A crash goes to the file first and then to the listeners of `crashed`, so they run when the
 * attempt to write is over.
 */
#include "lib/utils/logger.hpp"

#include "lib/utils/time_util.hpp"
#include "lib/utils/utf8.hpp"
#include "lib/utils/whole_file.hpp"

namespace quillo {
namespace {

// Limits only what the signal carries; the crash log takes the whole trace.
constexpr std::size_t reportedCharacters = 10000;

} // namespace

void Logger::initChannels(const std::optional<std::vector<std::string>>& logChannels) {
    if (!logChannels) {
        oldPrint("ORVEL_WARNING: No log channels enabled");
        return;
    }
    channels_.insert("error");
    channels_.insert(logChannels->begin(), logChannels->end());
    // Found in any case, so "ALL" works too, whereas `prints` matches a channel exactly.
    enableAll_ = isActiveChannel("all");
}

bool Logger::isActiveChannel(std::string_view name) const {
    return std::ranges::find(channels_, lowerCase(name), lowerCase) != channels_.end();
}

void Logger::printLine(std::string_view channel, std::initializer_list<std::string> values) {
    std::string line = "<" + std::string(channel) + ">: ";
    std::string_view separator;
    for (const std::string& value : values) {
        line.append(separator).append(value);
        separator = " ";
    }
    oldPrint(line);
    // The line is moved away here, so it must be printed first.
    console_.push_front(std::move(line));
}

std::string Logger::getDeviceConsole() const {
    std::string text;
    for (const std::string& line : console_)
        text.append(line).append("\n");
    return text;
}

void Logger::reportCrash(std::string_view trace) {
    dumpLog(trace);
    crashed.emit({timeStamp(), std::string(firstCharacters(validUtf8(trace), reportedCharacters))});
}

void Logger::dumpLog(std::string_view text) {
    const auto file = crashLog();
    std::string log = validUtf8(text);
    // Older entries follow the new one, and the file is replaced whole. The first text of a new
    // file is written without a time stamp.
    if (!fileExists(file))
        print("logger", "LogFile", file.filename(), "does not exist");
    else
        log = "<" + timeStamp() + ">: " + log + "\n\n\n" + readLogFile().value_or("");
    writeLogFile(log, file);
}

std::optional<std::string> Logger::readActualLogFile(const std::filesystem::path& file) {
    auto text = readFile(file);
    print("LogFile", text ? "read log file" : "log file not found", file.filename());
    return text;
}

bool Logger::writeLogFile(std::string_view text, const std::filesystem::path& file) {
    const bool written = replaceFile(file, text);
    if (!written)
        print("logger", "Could not write log file", file.filename());
    return written;
}

std::filesystem::path Logger::crashLog() const {
    return system_.folders().documents / "crashLog.txt";
}

std::string Logger::timeStamp() const {
    return formatLocalTime(system_.wallClock(), "%H:%M:%S");
}

} // namespace quillo
