#pragma once

#include "engine/core/random.hpp"
#include "lib/rest/restua.hpp"

#include <map>

namespace quillo {

/// An experiment: a question with weighted options, of which each device draws one and keeps it.
struct SplitRecord {
    std::string name;
    std::vector<std::pair<std::string, double>> weights; ///< In the order that the file gives them.
    std::string winner;                ///< When not empty, the option that every device gets.
    std::optional<std::string> chosen; ///< What this device drew.

    double totalWeight() const;
    friend bool operator==(const SplitRecord&, const SplitRecord&) = default;
};

using SplitMap = std::map<std::string, SplitRecord, std::less<>>;

/// The experiments of the app, fetched once a launch and cached in "splits.json" in the documents folder.
class Split {
public:
    static inline const Resource resource{.entityName = "split"};

    /// The split names that the app knows.
    struct Names {
        static constexpr std::string_view parentEmailOptional = "parent_email_optional";
    };

    /// `report` hears each choice, with its name, selection and type: "winner", "chosen" or "random".
    using Report = std::function<void(const std::string&, const std::string&, const std::string&)>;

    struct Places {
        std::filesystem::path cache;         ///< "splits.json" in the documents folder.
        std::filesystem::path defaultSplits; ///< "default_splits.json" among the assets.
    };

    Split(Restua& restua, Places places, std::string appKey, engine::Random& random, Logger& logger,
          Report report);

    /// Fetches the splits, keeps the draws that this device made, and rewrites the cache.
    void init();

    /// The cache; else the shipped file; else nothing.
    SplitMap allCached() const;

    /// Each record under its name; a record without one is left out.
    static SplitMap hashByName(const nlohmann::json& records);

    /// An empty record when there is none of that name.
    SplitRecord findByName(std::string_view name) const;

    /// The option of this device, drawn when it has none. Nothing for a split without weights.
    std::optional<std::string> choose(const SplitRecord& split);
    void saveChoice(const SplitRecord& split, const std::string& option);

private:
    void write(const SplitMap& splits) const;

    Restua& restua_;
    Places places_;
    std::string appKey_;
    engine::Random& random_;
    Logger& logger_;
    Report report_;
    engine::Scope scope_;
};

} // namespace quillo
