#pragma once

#include "baker/files.hpp"

#include <nlohmann/json_fwd.hpp>

#include <map>
#include <stdexcept>

namespace baker {

/// A fault that lies in a known file. The text begins with that file's name.
class SourceError : public std::runtime_error {
public:
    SourceError(const Path& file, const std::string& problem)
        : std::runtime_error(file.string() + ": " + problem) {}
};

/// Runs `work`, and lays on `file` every failure that does not name a file yet.
template <class Work>
auto blaming(const Path& file, const Work& work) {
    try {
        return work();
    } catch (const SourceError&) {
        throw;
    } catch (const std::exception& error) {
        throw SourceError(file, error.what());
    }
}

/// The source that `from` means by `name`: relative to itself, or to the art folder after a "/".
Path resolveName(const Path& name, const Path& from);

/// A hash of each file's content, by the file's name.
using Fingerprints = std::map<std::string, std::size_t>;

/// The art folder as one recipe sees it. What a recipe reads here is what its products depend on,
/// so no dependency is ever declared by hand. Names are relative to the folder.
class Sources {
public:
    explicit Sources(Path folder) : folder_(std::move(folder)) {}

    std::string read(const Path& name);
    nlohmann::json readJson(const Path& name);

    const Fingerprints& used() const { return used_; }
    bool stillMatch(const Fingerprints& fingerprints) const;

private:
    Path folder_;
    Fingerprints used_;
};

} // namespace baker
