#pragma once

#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace bench {

/// A program started beside this one, its output and errors read through a pipe. It is asked to stop when
/// this ends.
class Child {
public:
    using Clock = std::chrono::steady_clock;

    /// `environment` holds "NAME=value" entries, put over this program's own.
    explicit Child(const std::vector<std::string>& command, const std::vector<std::string>& environment = {});
    ~Child();
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    /// Seconds from the start until a line holding `words` came. Throws, with what it printed, when it ends
    /// or stays silent for `limit` first.
    double awaitLine(const std::string& words, std::chrono::seconds limit = std::chrono::seconds(60));
    /// The line that the last `awaitLine` found.
    const std::string& lastLine() const { return lines_.back(); }
    /// Whether a line holding `words` came within `limit`. Throws, with what it printed, when it ends first.
    bool sawLine(const std::string& words, std::chrono::milliseconds limit);
    /// Which of these came first in a line, if any came within `limit`.
    std::optional<std::size_t> firstOf(const std::vector<std::string>& words,
                                       std::chrono::milliseconds limit);
    /// The latest line so far that holds `words`, or nothing.
    std::string latestLine(const std::string& words);

    /// From the kernel's account of the process, in bytes: "VmHWM" for the peak, "VmRSS" for now.
    std::size_t memory(const std::string& field) const;
    /// The processor time that it has used, its own and the kernel's for it, in seconds.
    double processorSeconds() const;

    int pid() const { return pid_; }

private:
    /// Reads on until a line holds one of `words`, and tells which, or until `limit` has passed.
    std::optional<std::size_t> nextLine(const std::vector<std::string>& words,
                                        std::chrono::milliseconds limit);
    std::runtime_error failure(const std::string& why, const std::string& words) const;

    int pid_ = -1;
    int output_ = -1;
    Clock::time_point started_;
    std::string buffered_;
    std::vector<std::string> lines_;
};

/// A program started with its output going into a pipe.
struct Started {
    int pid;
    int output; ///< The pipe's end to read from, which the caller closes.
};
enum class Piped { output, outputAndErrors };

/// Starts `command`, looked for on the PATH where it names no folder, with `environment`, "NAME=value"
/// entries ending in a null. Throws when it cannot.
Started startPiped(std::vector<std::string> command, char* const* environment, Piped piped);

/// Bytes, from the kernel's account of this process: "VmHWM" for the peak, "VmRSS" for now.
std::size_t ownMemory(const std::string& field);

double median(std::vector<double> values);

} // namespace bench
