#pragma once

#include <vector>

#include "sim_options.h"

namespace ludo::sim {

struct SeatResult {
    SeatPolicy policy = SeatPolicy::Ai;
    int wins = 0;
    // places[k]: matches in which this player finished in place k + 1.
    std::vector<int> places;
};

struct SimResult {
    std::vector<SeatResult> seats;
    double meanTurns = 0;
    long long captures = 0;
    double matchesPerSecond = 0;
};

// Plays `options.games` matches one after the other from one random source.
SimResult RunSimulation(const SimOptions& options);

}  // namespace ludo::sim
