/*
 * Finds out whether the desktop has a program for mail links, and opens links with xdg-open. The
 * search reads the desktop's association lists and accepts an entry only if its desktop file is
 * installed. Opening starts a detached process and does not wait for it.
 */
#include "platform/desktop_handlers.hpp"

#include "platform/environment.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <fstream>
#include <sstream>
#include <thread>

namespace platform {
namespace {

namespace fs = std::filesystem;

// A folder that is missing or cannot be read counts as not holding the entry.
bool isInstalled(const std::string& desktopEntry) {
    const auto folders = dataFolders();
    return std::any_of(folders.begin(), folders.end(), [&](const fs::path& folder) {
        std::error_code ignored;
        return fs::is_regular_file(folder / "applications" / desktopEntry, ignored);
    });
}

bool namesMailProgram(const fs::path& associations) {
    constexpr std::string_view key = "x-scheme-handler/mailto=";
    std::ifstream file(associations);
    bool removed = false;
    for (std::string line; std::getline(file, line);) {
        // A section header holds until the next one, so entries under a heading that starts with
        // "[Removed" are passed over.
        if (line.starts_with('['))
            removed = line.starts_with("[Removed");
        if (removed || !line.starts_with(key))
            continue;
        // For "x-scheme-handler/mailto=a.desktop;b.desktop;" this tries a.desktop, then b.desktop.
        // One installed entry is enough, and a file that cannot be opened yields no lines and so
        // false.
        std::istringstream entries(line.substr(key.size()));
        for (std::string entry; std::getline(entries, entry, ';');)
            if (isInstalled(entry))
                return true;
    }
    return false;
}

/// The program gets a session of its own and none of our files, sockets or signal settings.
class Detached {
public:
    Detached() {
        posix_spawn_file_actions_init(&files_);
        // The actions run in the order they are added: the three standard streams go to /dev/null,
        // then everything above them is closed.
        for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
            posix_spawn_file_actions_addopen(&files_, stream, "/dev/null", O_RDWR, 0);
        posix_spawn_file_actions_addclosefrom_np(&files_, STDERR_FILENO + 1);

        sigset_t all;
        sigfillset(&all);
        posix_spawnattr_init(&attributes_);
        // Signals that a process ignores stay ignored in the programs it starts unless they are
        // reset. The set has an effect only with the SETSIGDEF flag below.
        posix_spawnattr_setsigdefault(&attributes_, &all);
        posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGDEF);
    }

    ~Detached() {
        posix_spawnattr_destroy(&attributes_);
        posix_spawn_file_actions_destroy(&files_);
    }

    // The two spawn objects are destroyed exactly once, so a copy must not share them.
    Detached(const Detached&) = delete;
    Detached& operator=(const Detached&) = delete;

    // The strings are taken by value because the argument array needs pointers to writable
    // characters. True means that the program was started, not that it succeeded.
    bool start(std::string program, std::string argument) const {
        const std::array<char*, 3> arguments{program.data(), argument.data(), nullptr};
        pid_t child = 0;
        if (posix_spawnp(&child, program.c_str(), &files_, &attributes_, arguments.data(), environ) != 0)
            return false;
        // A browser may well outlive the game, so nobody joins the thread that reaps it.
        std::thread([child] {
            // Waiting clears the ended child from the process table, where it would otherwise stay
            // until the game ends. A wait broken off by a signal is repeated.
            while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
            }
        }).detach();
        return true;
    }

private:
    posix_spawn_file_actions_t files_{};
    posix_spawnattr_t attributes_{};
};

} // namespace

// Asking xdg-mime would mean waiting for a script, and xdg-open falls back on a browser without saying so.
bool hasMailProgram() {
    // The order of the lists does not matter, since a single match in one of them settles the
    // answer.
    std::vector<fs::path> lists;
    for (const fs::path& folder : configFolders())
        lists.push_back(folder / "mimeapps.list");
    for (const fs::path& folder : dataFolders())
        for (const char* name : {"mimeapps.list", "defaults.list", "mimeinfo.cache"})
            lists.push_back(folder / "applications" / name);
    return std::any_of(lists.begin(), lists.end(), namesMailProgram);
}

bool openOnDesktop(std::string url) {
    // The link goes over as one argument without a shell, so its characters are not expanded.
    return Detached().start("xdg-open", std::move(url));
}

} // namespace platform
