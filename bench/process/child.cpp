/*
 * Starts other programs with their output going into a pipe, waits for lines they print, and reads
 * their memory and processor time from /proc. startPiped does the spawning, and Child adds an
 * environment, a start time and an orderly end. All the waiting methods of Child go through
 * nextLine, which moves text from the pipe to buffered_ and whole lines from there to lines_.
 * Output is read only during those calls, so a line is noticed when someone asks for it, not when
 * it is printed.
 */
#include "child.hpp"

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace bench {
namespace {

std::size_t memoryIn(const std::string& statusFile, const std::string& field) {
    std::ifstream status(statusFile);
    for (std::string line; std::getline(status, line);)
        if (line.starts_with(field + ":"))
            return std::stoull(line.substr(field.size() + 1)) * 1024; // The kernel counts in kB.
    throw std::runtime_error("No " + field + " in " + statusFile);
}

// The pointers lead into the strings themselves, so these must stay alive and unchanged while the
// list is in use. The closing null is how the spawn call finds the end of its arguments and
// environment.
std::vector<char*> pointersTo(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    pointers.reserve(strings.size() + 1);
    for (std::string& string : strings)
        pointers.push_back(string.data());
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

Child::Child(const std::vector<std::string>& command, const std::vector<std::string>& environment) {
    std::vector<std::string> variables = environment;
    // An inherited variable is added only if no given entry has its name. The "=" makes the
    // comparison cover the whole name: a given PATH=x does not push out an inherited PA.
    for (char** entry = environ; *entry; ++entry) {
        const std::string_view name = std::string_view(*entry).substr(0, std::string_view(*entry).find('='));
        if (std::ranges::none_of(environment, [&](const std::string& given) {
                return given.starts_with(std::string(name) + "=");
            }))
            variables.emplace_back(*entry);
    }
    // Taken before the spawn, so that the times from awaitLine include the starting of the
    // process.
    started_ = Clock::now();
    // The temporary list of pointers lives until the end of this statement, which is as long as
    // startPiped needs it.
    const Started started = startPiped(command, pointersTo(variables).data(), Piped::outputAndErrors);
    pid_ = started.pid;
    output_ = started.output;
}

// Closing the pipe first frees a child that is stuck writing into a full one. The child is then
// asked to stop, and waitpid collects it so that no zombie remains. If the constructor throws,
// this does not run, so pid_ is a real process here.
Child::~Child() {
    ::close(output_);
    ::kill(pid_, SIGTERM);
    int status = 0;
    // With WNOHANG, waitpid gives 0 as long as the child runs. The loop looks every 50 ms, and
    // after 100 rounds it kills the child and waits without a limit.
    for (int waited = 0; ::waitpid(pid_, &status, WNOHANG) == 0; ++waited) {
        if (waited == 100) { // Five seconds.
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, &status, 0);
            return;
        }
        ::usleep(50000);
    }
}

double Child::awaitLine(const std::string& words, std::chrono::seconds limit) {
    if (!nextLine({words}, limit))
        throw failure("It was silent", words);
    // The time runs to the moment the line was read. If the caller was busy elsewhere, the line
    // may have been printed earlier.
    return std::chrono::duration<double>(Clock::now() - started_).count();
}

bool Child::sawLine(const std::string& words, std::chrono::milliseconds limit) {
    return nextLine({words}, limit).has_value();
}

std::optional<std::size_t> Child::firstOf(const std::vector<std::string>& words,
                                          std::chrono::milliseconds limit) {
    return nextLine(words, limit);
}

std::string Child::latestLine(const std::string& words) {
    // With no words nothing can match, so this goes on until the pipe is empty. It throws if the
    // output has ended.
    nextLine({}, std::chrono::milliseconds(0)); // Takes in what has come.
    const auto found = std::ranges::find_if(lines_.rbegin(), lines_.rend(), [&](const std::string& line) {
        return line.find(words) != std::string::npos;
    });
    return found == lines_.rend() ? std::string() : *found;
}

// Returns as soon as a line matches, which leaves that line last in lines_ and later ones in
// buffered_ for the next call. Where one line holds several of the words, the lowest index wins:
// for "ready" and "error", a line with both gives 0.
std::optional<std::size_t> Child::nextLine(const std::vector<std::string>& words,
                                           std::chrono::milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    while (true) {
        // Lines already taken in are looked at before the pipe, so one that came just before the
        // child ended is still found. Text without its newline stays in buffered_ until the rest
        // arrives.
        for (std::size_t end; (end = buffered_.find('\n')) != std::string::npos;) {
            lines_.push_back(buffered_.substr(0, end));
            buffered_.erase(0, end + 1);
            for (std::size_t i = 0; i < words.size(); ++i)
                if (lines_.back().find(words[i]) != std::string::npos)
                    return i;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd ready{output_, POLLIN, 0};
        // A negative timeout would make poll wait for ever, so time that has run out counts as 0,
        // which still picks up what is ready.
        if (::poll(&ready, 1, static_cast<int>(std::max<long>(left.count(), 0))) == 0)
            return std::nullopt;
        char chunk[4096];
        const ssize_t got = ::read(output_, chunk, sizeof chunk);
        // At the end of the output poll reports the pipe as ready and read gives 0.
        if (got <= 0)
            throw failure("It ended", words.empty() ? "" : words.front());
        buffered_.append(chunk, static_cast<std::size_t>(got));
    }
}

std::runtime_error Child::failure(const std::string& why, const std::string& words) const {
    std::string said;
    // Shows the last 20 lines at most: of 25, it starts at index 5. The comparison comes first
    // because the unsigned difference would wrap for a shorter list.
    for (std::size_t i = lines_.size() > 20 ? lines_.size() - 20 : 0; i < lines_.size(); ++i)
        said += "\n  " + lines_[i];
    return std::runtime_error(why + " before \"" + words + "\"; it said:" + said);
}

std::size_t Child::memory(const std::string& field) const {
    return memoryIn("/proc/" + std::to_string(pid_) + "/status", field);
}

double Child::processorSeconds() const {
    std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
    std::string line;
    std::getline(stat, line);
    // The name in brackets may hold spaces; the fields after it are counted from its end. The times are
    // the 14th and 15th fields, in clock ticks.
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string skipped;
    // The first field after the bracket is the 3rd, so eleven are skipped, the 3rd to the 13th.
    for (int field = 3; field < 14; ++field)
        fields >> skipped;
    unsigned long long user = 0;
    unsigned long long system = 0;
    if (!(fields >> user >> system))
        throw std::runtime_error("No times in /proc/" + std::to_string(pid_) + "/stat");
    // At 100 ticks a second, 250 user and 50 system ticks give 3 seconds.
    return static_cast<double>(user + system) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

// Takes the command by value because the argument list needs pointers to strings that can be
// written to. With Piped::output, errors still go where this program's own go.
Started startPiped(std::vector<std::string> command, char* const* environment, Piped piped) {
    int pipe[2];
    if (::pipe(pipe) != 0)
        throw std::runtime_error("No pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
    if (piped == Piped::outputAndErrors)
        posix_spawn_file_actions_adddup2(&actions, pipe[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipe[0]);
    pid_t pid = -1;
    // posix_spawnp returns the error number itself, which is why strerror gets this result and not
    // errno.
    const int failed = posix_spawnp(&pid, command.front().c_str(), &actions, nullptr,
                                    pointersTo(command).data(), environment);
    // This program's copy of the writing end must be closed too: while it is open, a reader would
    // never see the end of the output.
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe[1]);
    // No child will use the pipe now, and the caller gets no descriptor to close, so the reading
    // end is closed before throwing.
    if (failed) {
        ::close(pipe[0]);
        throw std::runtime_error("Cannot start " + command.front() + ": " + std::strerror(failed));
    }
    return {pid, pipe[0]};
}

std::size_t ownMemory(const std::string& field) {
    return memoryIn("/proc/self/status", field);
}

// Sorts its own copy, so the caller's order stays. An even count gives the mean of the middle two:
// 4, 1, 3, 2 gives 2.5. There must be at least one value.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

} // namespace bench
