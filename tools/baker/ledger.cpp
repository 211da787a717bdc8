/*
 * Remembers how each source was baked, in a JSON file among the assets, and tells whether that
 * result still holds.
 */
#include "baker/ledger.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace baker {

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Record, version, assets, inputs, outputs)

namespace {

constexpr auto ledgerName = ".ledger.json";

} // namespace

bool Record::isCurrent(const Job& job, const Path& artFolder, const Path& assetFolder) const {
    const auto untouched = [&](const auto& output) {
        return stampOf(assetFolder / output.first) == output.second;
    };
    // The cheap comparisons come first; the sources are checked only when all else matches.
    return version == job.recipe.version && assets == job.assets && std::ranges::all_of(outputs, untouched) &&
           Sources(artFolder).stillMatch(inputs);
}

Ledger loadLedger(const Path& assetFolder) {
    try {
        // A missing file reads as an empty object. Damaged text or a record without one of its
        // fields throws, and then everything counts as never baked.
        return nlohmann::json::parse(readFile(assetFolder / ledgerName).value_or("{}")).get<Ledger>();
    } catch (const nlohmann::json::exception&) {
        return {};
    }
}

void saveLedger(const Ledger& ledger, const Path& assetFolder) {
    writeFile(assetFolder / ledgerName, nlohmann::json(ledger).dump());
}

std::int64_t stampOf(const Path& file) {
    // With an error code, a missing file yields a fixed stamp instead of an exception, so a lost
    // output simply fails the comparison.
    std::error_code missing;
    return last_write_time(file, missing).time_since_epoch().count();
}

} // namespace baker
