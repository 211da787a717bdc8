#pragma once

#include "baker/plan.hpp"

namespace baker {

/// How a source was last baked.
struct Record {
    int version = 0;
    std::vector<std::string> assets;
    Fingerprints inputs;

    /// The stamp of each file written, which shows when one was lost or replaced since.
    std::map<std::string, std::int64_t> outputs;

    bool isCurrent(const Job& job, const Path& artFolder, const Path& assetFolder) const;

    friend bool operator==(const Record&, const Record&) = default;
};

/// By source. It lies among the assets, so that deleting those forgets them too.
using Ledger = std::map<std::string, Record>;

/// Empty when there is none, or a damaged one.
Ledger loadLedger(const Path& assetFolder);
void saveLedger(const Ledger& ledger, const Path& assetFolder);

std::int64_t stampOf(const Path& file);

} // namespace baker
