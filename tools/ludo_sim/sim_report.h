#pragma once

#include <string>

#include "sim_options.h"
#include "sim_runner.h"

namespace ludo::sim {

// One JSON object: games, players, seed, threads (when given), seats (policy, wins,
// places), mean_turns, captures, matches_per_second.
std::string JsonReport(const SimOptions& options, const SimResult& result);
// Lines for people.
std::string TextReport(const SimOptions& options, const SimResult& result);

}  // namespace ludo::sim
