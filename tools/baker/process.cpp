/*
 * Runs other programs, feeding their input through a socket and collecting their output in a file
 * that exists only in memory. A process is started by its constructor, fed any number of times,
 * and then finished once, which closes its input, waits and reads the log.
 */
#include "baker/process.hpp"

#include "baker/files.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/wait.h>

#include <array>
#include <csignal>
#include <fstream>
#include <utility>

namespace baker {

MemoryFile::MemoryFile(std::string_view content) : file_(memfd_create("baker", MFD_CLOEXEC)) {
    if (!(std::ofstream(path(), std::ios::binary) << content << std::flush))
        throw std::runtime_error("cannot write " + path());
}

std::string MemoryFile::path() const {
    // Spells out the baker's own process number, because "self" would mean the program that opens
    // the path.
    return "/proc/" + std::to_string(getpid()) + "/fd/" + std::to_string(file_.get());
}

std::string MemoryFile::content() const {
    return readFile(path()).value_or("");
}

Process::Process(const Command& command) : program_(command.front()) {
    // A socket, because writing to a pipe whose reader has died would end the baker with a signal.
    std::array ends{-1, -1};
    socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends.data());
    input_.emplace(ends[0]);
    // Closed when the constructor ends. If the baker kept this end open, writing to a dead program
    // could block instead of failing.
    const Descriptor theirs(ends[1]);

    std::vector<char*> arguments;
    for (const std::string& argument : command)
        arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);

    posix_spawn_file_actions_t streams;
    posix_spawn_file_actions_init(&streams);
    posix_spawn_file_actions_adddup2(&streams, theirs.get(), STDIN_FILENO);
    posix_spawn_file_actions_addopen(&streams, STDOUT_FILENO, log_.path().c_str(), O_WRONLY, 0);
    // Sharing one open file, and so one position, keeps errors and output from overwriting each
    // other.
    posix_spawn_file_actions_adddup2(&streams, STDOUT_FILENO, STDERR_FILENO);
    const int error = posix_spawnp(&id_, arguments[0], &streams, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&streams);
    if (error)
        throw std::system_error(error, std::generic_category(), "cannot start " + program_);
}

Process::~Process() {
    if (id_ != 0) {
        kill(id_, SIGKILL);
        waitpid(id_, nullptr, 0);
    }
}

void Process::feed(std::string_view bytes) {
    while (input_ && !bytes.empty()) {
        const ssize_t sent = send(input_->get(), bytes.data(), bytes.size(), MSG_NOSIGNAL);
        // If the program failed, finish throws with its log; the message here serves one that
        // ended well without reading everything.
        if (sent < 0)
            throw std::runtime_error(program_ + " stopped early: " + finish());
        bytes.remove_prefix(sent);
    }
}

std::string Process::finish() {
    // Signals the end of input. A program that reads until then would otherwise never exit, nor
    // would the wait.
    input_.reset();
    int status = -1;
    // Clearing the id keeps the destructor from killing a process already waited for, whose number
    // may be in use again.
    waitpid(std::exchange(id_, 0), &status, 0);
    std::string log = log_.content();
    // For a log of nothing but newlines the search gives npos, which wraps to 0, and all is
    // erased.
    log.erase(log.find_last_not_of('\n') + 1);
    if (status != 0)
        throw std::runtime_error(program_ + " failed: " + log);
    return log;
}

} // namespace baker
