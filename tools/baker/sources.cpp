/*
 * Resolves names within the art folder and reads files there, noting a hash of their content by
 * which stillMatch can tell later whether they have changed.
 */
#include "baker/sources.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace baker {

namespace {

constexpr std::hash<std::string> fingerprint;

} // namespace

// From "films/a/film.json", "b.wav" gives "films/a/b.wav" and "/b.wav" gives "b.wav".
Path resolveName(const Path& name, const Path& from) {
    return (name.is_absolute() ? name.relative_path() : from.parent_path() / name).lexically_normal();
}

std::string Sources::read(const Path& name) {
    auto content = readFile(folder_ / name);
    if (!content)
        throw std::runtime_error("cannot read " + name.string());
    // Normalised, so that two spellings of one path share an entry; the first hash is kept.
    used_.emplace(name.lexically_normal(), fingerprint(*content));
    return *std::move(content);
}

nlohmann::json Sources::readJson(const Path& name) {
    const std::string text = read(name);
    return blaming(name, [&] { return nlohmann::json::parse(text); });
}

bool Sources::stillMatch(const Fingerprints& fingerprints) const {
    return std::ranges::all_of(fingerprints, [this](const auto& known) {
        const auto content = readFile(folder_ / known.first);
        // A file that cannot be read counts as changed.
        return content && fingerprint(*content) == known.second;
    });
}

} // namespace baker
