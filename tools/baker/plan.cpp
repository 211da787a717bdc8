/*
 * Turns an art folder into a list of bake jobs. The planner walks the folder, matches each entry
 * to a kind by its ending or marker file, and descends only into folders that match none.
 * Afterwards the list of copies adds further places for sources. Both routes meet in one map, so a
 * source is baked once however many places its products go to.
 */
#include "baker/plan.hpp"

#include "baker/screenplay.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>

namespace baker {

namespace {

const Path copiesFile = "copies.json";

/// A source is either a file with one of the endings, or a folder that holds the marker file.
struct Kind {
    // A folder kind leaves the endings empty and a file kind leaves the marker empty; identify
    // relies on that to tell them apart.
    Recipe recipe;
    std::vector<std::string_view> endings;
    std::string_view marker;
};

/// Slowest first, so that no long job is left to run alone at the end.
const std::array kinds{
    Kind{.recipe = {bakeFilm, 2}, .marker = screenplayName},
    Kind{.recipe = {bakeSound, 2}, .endings = {".mp3.abc", ".mp3.sox", ".wav.abc", ".wav.sox"}},
    Kind{.recipe = {bakeRig, 3}, .marker = "rig.json"},
    Kind{.recipe = {bakePicture, 2}, .endings = {".svg"}},
    Kind{.recipe = {bakeText, 2}, .endings = {".json", ".txt", ".html", ".css"}},
};

struct Match {
    const Kind* kind;
    std::string_view ending;

    std::string assetAt(const std::string& place) const {
        // A copy must keep its source's ending, which is then cut off: "a/b.svg" becomes "a/b".
        // For a folder the ending is empty and the place stays whole.
        if (!place.ends_with(ending))
            throw std::runtime_error(place + " must end in " + std::string(ending));
        return place.substr(0, place.size() - ending.size());
    }
};

// The first kind that fits wins. The match points into the constant table above, so it stays
// valid.
std::optional<Match> identify(const std::filesystem::directory_entry& entry) {
    for (const Kind& kind : kinds) {
        if (entry.is_directory() && !kind.marker.empty() && exists(entry.path() / kind.marker))
            return Match{&kind, ""};
        for (const std::string_view ending : kind.endings)
            if (entry.is_regular_file() && entry.path().native().ends_with(ending))
                return Match{&kind, ending};
    }
    return std::nullopt;
}

class Planner {
public:
    explicit Planner(Path art) : art_(std::move(art)) {}

    void scan(const Path& folder) {
        for (const auto& entry : std::filesystem::directory_iterator(art_ / folder)) {
            const Path source = folder / entry.path().filename();
            const std::string name = source.filename();
            // Files directly in the art folder, such as the list of copies, are settings and not
            // sources; without this they would be refused below.
            const bool isSetting = folder.empty() && !entry.is_directory();
            if (isSetting || name.starts_with('_') || name.starts_with('.') || name.ends_with('~'))
                continue;
            if (const auto match = identify(entry))
                add(source, *match, source);
            else if (entry.is_directory())
                scan(source);
            else
                throw SourceError(source, "no recipe bakes this kind of file");
        }
    }

    // The names that scan skips are not skipped here, so a source starting with an underscore can
    // be baked just for its copies.
    void addCopy(const Path& source, Path place) {
        const auto match = identify(std::filesystem::directory_entry(art_ / source));
        if (!match)
            throw std::runtime_error("there is no source " + source.string());
        // A place that ends in a slash names a folder: "icons/" for "ui/star.svg" becomes
        // "icons/star.svg".
        if (!place.has_filename())
            place /= source.filename();
        // Must come before the check, so that "a/../../b" shows itself as "../b".
        place = place.lexically_normal();
        if (place.is_absolute() || *place.begin() == "..")
            throw std::runtime_error(place.string() + " lies outside the assets");
        add(source, *match, place);
    }

    std::vector<Job> jobs() const {
        std::vector<Job> all;
        for (const auto& [order, job] : jobs_)
            all.push_back(job);
        return all;
    }

private:
    void add(const Path& source, const Match& match, const Path& place) {
        // A source seen before keeps its job and only gains a place. Keys order by position in the
        // table of kinds first, which puts the slowest jobs in front.
        Job& job = jobs_.try_emplace({match.kind, source}, Job{source, match.kind->recipe}).first->second;
        job.assets.push_back(match.assetAt(place));
    }

    Path art_;
    std::map<std::pair<const Kind*, std::string>, Job> jobs_;
};

} // namespace

std::vector<Job> planJobs(const Path& art) {
    Planner planner(art);
    planner.scan({});
    if (exists(art / copiesFile))
        blaming(copiesFile, [&] {
            using Copies = std::map<std::string, std::vector<std::string>>;
            for (const auto& [source, places] : Sources(art).readJson(copiesFile).get<Copies>())
                for (const std::string& place : places)
                    planner.addCopy(Path(source).lexically_normal(), place);
        });
    return planner.jobs();
}

} // namespace baker
