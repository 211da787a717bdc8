/*
 * Fetches weighted experiments, merges them with the draws already made on this device, and picks
 * an option for a given experiment. No experiment is held in memory between calls: the cache file
 * is the shared state, and both init and saveChoice read it whole, change it and write it back.
 * Callers take a record from findByName and hand it to choose, which goes by the record it is
 * given.
 */
#include "lib/rest/split.hpp"

#include "lib/utils/file_utils.hpp"
#include "lib/utils/logger.hpp"

namespace quillo {
namespace {

using nlohmann::json;

constexpr std::string_view channel = "split";

// Refuses only what is not an object or has no name; a field of the wrong type is passed over.
// With weights {"a": 1, "b": "2"} only "a" is kept. The json object holds its keys sorted, so the
// options come in key order.
std::optional<SplitRecord> splitFromJson(const json& record) {
    if (!record.is_object())
        return std::nullopt;
    SplitRecord split;
    if (const auto name = record.find("name"); name != record.end() && name->is_string())
        split.name = name->get<std::string>();
    if (split.name.empty())
        return std::nullopt;
    if (const auto weights = record.find("weights"); weights != record.end() && weights->is_object())
        for (const auto& [option, weight] : weights->items())
            if (weight.is_number())
                split.weights.emplace_back(option, weight.get<double>());
    if (const auto winner = record.find("winner"); winner != record.end() && winner->is_string())
        split.winner = winner->get<std::string>();
    if (const auto chosen = record.find("chosen"); chosen != record.end() && chosen->is_string())
        split.chosen = chosen->get<std::string>();
    return split;
}

json toJson(const SplitRecord& split) {
    json weights = json::object();
    for (const auto& [option, weight] : split.weights)
        weights[option] = weight;
    json record = {{"name", split.name}, {"weights", weights}, {"winner", split.winner}};
    if (split.chosen)
        record["chosen"] = *split.chosen;
    return record;
}

} // namespace

double SplitRecord::totalWeight() const {
    double total = 0;
    for (const auto& [option, weight] : weights)
        total += weight;
    return total;
}

Split::Split(Restua& restua, Places places, std::string appKey, engine::Random& random, Logger& logger,
             Report report)
    : restua_(restua),
      places_(std::move(places)),
      appKey_(std::move(appKey)),
      random_(random),
      logger_(logger),
      report_(std::move(report)),
      scope_(restua.scheduler()) {}

void Split::init() {
    restua_.allParams(resource, {{"app", appKey_}}, scope_.guard([this](const RestResult& result) {
        if (!result.success) {
            logger_.print(channel, "No response");
            return;
        }
        SplitMap fetched = hashByName(result.data);
        // The cache is read now and not when the request went out, so draws made in between are
        // kept. A cached split that the reply lacks is added back; for one that it has, the reply
        // gives weights and winner, and the device's draw replaces chosen.
        for (const auto& [name, cached] : allCached()) {
            auto [entry, isNew] = fetched.try_emplace(name, cached);
            entry->second.chosen = cached.chosen;
        }
        write(fetched);
    }));
}

SplitMap Split::allCached() const {
    // An empty object still counts as a cache, so the shipped file is then not read.
    if (const auto cache = readJsonFile(places_.cache); cache && cache->is_object())
        return hashByName(*cache);
    if (const auto shipped = readJsonFile(places_.defaultSplits))
        return hashByName(*shipped);
    return {};
}

SplitMap Split::hashByName(const json& records) {
    SplitMap splits;
    // Takes an array or an object; the keys of an object are ignored, as the name comes from the
    // record. Of two records with one name the later stays.
    if (records.is_structured())
        for (const json& record : records)
            if (auto split = splitFromJson(record))
                splits.insert_or_assign(split->name, std::move(*split));
    return splits;
}

SplitRecord Split::findByName(std::string_view name) const {
    const SplitMap splits = allCached();
    const auto split = splits.find(name);
    return split == splits.end() ? SplitRecord{} : split->second;
}

std::optional<std::string> Split::choose(const SplitRecord& split) {
    if (split.weights.empty()) {
        logger_.print(channel, "no weights found for", split.name);
        return std::nullopt;
    }
    // A winner goes before the device's own draw and is not saved, so that draw stays in the
    // cache.
    if (!split.winner.empty()) {
        report_(split.name, split.winner, "winner");
        return split.winner;
    }
    if (split.chosen) {
        report_(split.name, *split.chosen, "chosen");
        return split.chosen;
    }
    // Scaling by the total lets the weights have any sum. With a: 1, b: 3 and a fraction of 0.5
    // the roll is 2; the sum is 1 after a and 4 after b, so b is chosen.
    const double rolled = random_.fraction() * split.totalWeight();
    double sum = 0;
    // The last option stands when no sum exceeds the roll, as when all weights are zero.
    std::string option = split.weights.back().first;
    for (const auto& [name, weight] : split.weights) {
        sum += weight;
        if (rolled < sum) {
            option = name;
            break;
        }
    }
    logger_.print(channel, "rolled:", rolled, "chose:", option);
    saveChoice(split, option);
    report_(split.name, option, "random");
    return option;
}

// Marks only a split that allCached knows; another name is not added.
void Split::saveChoice(const SplitRecord& split, const std::string& option) {
    SplitMap splits = allCached();
    if (const auto cached = splits.find(split.name); cached != splits.end())
        cached->second.chosen = option;
    write(splits);
}

void Split::write(const SplitMap& splits) const {
    // An object, because allCached accepts the cache in no other form.
    json cache = json::object();
    for (const auto& [name, split] : splits)
        cache[name] = toJson(split);
    writeJsonFile(cache, places_.cache, logger_);
}

} // namespace quillo
