#pragma once

#include <vector>

#include "core/rules/offline_match.h"
#include "sim_runner.h"

namespace ludo::sim {

// Counts of a run of matches. Tallies of separate runs add up to the tally of all of
// them, whatever the order, so runs on several threads merge exactly.
struct MatchTally {
    std::vector<SeatResult> seats;
    long long turns = 0;
    long long captures = 0;

    explicit MatchTally(const SimOptions& options);

    // Counts the places of an ended (or stopped) match.
    void AddPlaces(const core::rules::OfflineMatch& match);
    void Add(const MatchTally& other);
};

}  // namespace ludo::sim
