#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/rules/action_parameters.h"

namespace ludo::sim {

enum class SeatPolicy { Ai, Random };

struct SimOptions {
    int games = 1000;
    int players = 4;
    std::uint64_t seed = 1;
    // One policy per player, in player order (player 0 sits in seat 0).
    std::vector<SeatPolicy> policies;
    core::rules::ActionParameters aiTable = core::rules::ActionParameters::Default();
    bool json = false;
    // 0: every match draws from one random source, in order, on this thread. N > 0:
    // each match draws from its own source, and N threads share the matches.
    int threads = 0;
};

const char* PolicyName(SeatPolicy policy);

// Reads the command line into `options`. Returns the exit code when the program
// should stop here (help asked for, or a bad command line, already reported).
std::optional<int> ParseSimOptions(int argc, char** argv, SimOptions& options);

}  // namespace ludo::sim
