#pragma once

#include "asset_record.hpp"

namespace support {

/// What a family's whole path through the game asked for and logged, with every log channel on: the
/// start with its film, the title and its popups, the grown-ups' screens in every language as the
/// screenshot tour walks them, the hub's places with each character tapped and given gifts, and each game
/// through a level to its celebration and through its last level to the finale.
struct PlayThrough {
    AssetRecord::Set asked;
    AssetRecord::Set missing;
    std::vector<std::string> printed; ///< The console, from every app of the path.
    std::vector<std::string> crashes;
};

/// Plays it once per test program; the tests read the same record.
const PlayThrough& playThrough();

} // namespace support
