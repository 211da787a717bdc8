#pragma once

#include "baker/descriptor.hpp"

#include <optional>
#include <string>
#include <vector>

namespace baker {

/// A program and its arguments. No shell ever sees them.
using Command = std::vector<std::string>;

inline Command operator+(Command command, const Command& more) {
    command.insert(command.end(), more.begin(), more.end());
    return command;
}

/// A file without a folder, for handing data to a program and taking its results. It leaves nothing
/// behind, however the baker ends.
class MemoryFile {
public:
    explicit MemoryFile(std::string_view content = {});

    /// A name under which other programs can open it.
    std::string path() const;
    std::string content() const;

private:
    Descriptor file_;
};

/// A running program. One that is dropped before `finish` is killed.
class Process {
public:
    explicit Process(const Command& command);
    ~Process();

    /// Writes to its standard input.
    void feed(std::string_view bytes);

    /// Waits for its end and returns all that it printed; throws that when it failed.
    std::string finish();

private:
    std::string program_;
    MemoryFile log_;
    std::optional<Descriptor> input_;
    pid_t id_ = 0;
};

inline std::string run(const Command& command) {
    return Process(command).finish();
}

} // namespace baker
