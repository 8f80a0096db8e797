#include "sim_runner.h"

#include <algorithm>
#include <chrono>

#include "core/rules/ai_policy.h"
#include "core/rules/offline_match.h"
#include "core/rules/random_policy.h"
#include "core/rules/seeded_random.h"

namespace ludo::sim {

namespace {

using core::rules::OfflineMatch;
using core::rules::TurnReport;

// A match that has not ended after this many turns is stopped; no real match
// comes near it.
constexpr int kTurnLimit = 100000;

// Player index (in player order) of a seat slot.
std::size_t PlayerOf(const std::vector<int>& seats, int seat) {
    return static_cast<std::size_t>(std::find(seats.begin(), seats.end(), seat) - seats.begin());
}

}  // namespace

SimResult RunSimulation(const SimOptions& options) {
    SimResult result;
    for (SeatPolicy policy : options.policies) {
        result.seats.push_back({policy, 0, std::vector<int>(static_cast<std::size_t>(options.players), 0)});
    }
    core::rules::SeededRandom random(options.seed);
    core::rules::AiPolicy ai(options.aiTable);
    core::rules::RandomPolicy any;
    long long turns = 0;

    const auto started = std::chrono::steady_clock::now();
    for (int game = 0; game < options.games; ++game) {
        OfflineMatch match(options.players, random);
        const std::vector<int>& seats = match.playerSeats();
        for (int turn = 0; turn < kTurnLimit && !match.isGameEnded(); ++turn) {
            const int seat = match.currentPlayer().value_or(0);
            core::rules::TurnPolicy& policy =
                options.policies[PlayerOf(seats, seat)] == SeatPolicy::Ai ? static_cast<core::rules::TurnPolicy&>(ai) : any;
            const TurnReport report = match.PlayTurn(policy);
            result.captures += static_cast<long long>(report.landing.captured.size());
            ++turns;
        }
        std::vector<bool> placed(seats.size(), false);
        const std::vector<int>& winners = match.winnersList();
        for (std::size_t place = 0; place < winners.size(); ++place) {
            const std::size_t player = PlayerOf(seats, winners[place]);
            ++result.seats[player].places[place];
            placed[player] = true;
        }
        for (std::size_t player = 0; player < seats.size(); ++player) {
            if (!placed[player]) ++result.seats[player].places.back();
        }
        if (!winners.empty()) ++result.seats[PlayerOf(seats, winners.front())].wins;
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;

    result.meanTurns = options.games > 0 ? static_cast<double>(turns) / options.games : 0.0;
    result.matchesPerSecond = elapsed.count() > 0 ? options.games / elapsed.count() : 0.0;
    return result;
}

}  // namespace ludo::sim
