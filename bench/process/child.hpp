#pragma once

#include <chrono>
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

    /// From the kernel's account of the process, in bytes: "VmHWM" for the peak, "VmRSS" for now.
    std::size_t memory(const std::string& field) const;

private:
    int pid_ = -1;
    int output_ = -1;
    Clock::time_point started_;
    std::string buffered_;
    std::vector<std::string> lines_;
};

/// Bytes, from the kernel's account of this process: "VmHWM" for the peak, "VmRSS" for now.
std::size_t ownMemory(const std::string& field);

double median(std::vector<double> values);

} // namespace bench
