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

// Plays `options.games` matches. Without `options.threads` they are played one after
// the other from one random source seeded with `options.seed`; with it, match k draws
// from its own source seeded from `options.seed` and k, and the matches are shared
// among the threads, so the result is the same for any number of threads.
SimResult RunSimulation(const SimOptions& options);

}  // namespace ludo::sim
