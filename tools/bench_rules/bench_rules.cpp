/*
 * Measures the rules code at three levels: finding the movable tokens, making the computer's
 * choice, and playing a whole match. The first two cycle through positions recorded from matches
 * with fixed seeds, so they work on boards that occur in play; the third plays new matches inside
 * the timed loop.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "core/rules/ai_policy.h"
#include "core/rules/computer_choice.h"
#include "core/rules/movability.h"
#include "core/rules/offline_match.h"
#include "core/rules/random_policy.h"
#include "core/rules/seeded_random.h"

namespace {

using namespace ludo::core::rules;

// Board positions met in real play: every state of a few four-player matches.
struct Position {
    BoardState board;
    int seat;
    DiceNumber value;
};

// The positions are collected on the first call and shared afterwards. Both callers fetch them
// before their timed loop, so the recording is not measured.
const std::vector<Position>& PlayedPositions() {
    static const std::vector<Position> positions = [] {
        std::vector<Position> collected;
        SeededRandom random(2024);
        RandomPolicy policy;
        for (int game = 0; game < 8; ++game) {
            OfflineMatch match(4, random);
            while (!match.isGameEnded()) {
                // The board is copied before the turn because PlayTurn changes it. Each record
                // thus pairs the seat and value of a turn with the board that turn started from.
                const BoardState before = match.board();
                const TurnReport report = match.PlayTurn(policy);
                collected.push_back({before, report.seat, report.value});
            }
        }
        return collected;
    }();
    return positions;
}

void BM_MovableTokens(benchmark::State& state) {
    const std::vector<Position>& positions = PlayedPositions();
    std::size_t i = 0;
    for (auto _ : state) {
        // The index wraps round: with 3 positions the order is 0, 1, 2, 0, and so on.
        const Position& p = positions[i++ % positions.size()];
        benchmark::DoNotOptimize(
            MovableTokens(p.board.seats[static_cast<std::size_t>(p.seat)], p.value));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MovableTokens);

void BM_ComputerChoice(benchmark::State& state) {
    const std::vector<Position>& positions = PlayedPositions();
    const ActionParameters table = ActionParameters::Default();
    SeededRandom random(7);
    std::size_t i = 0;
    for (auto _ : state) {
        const Position& p = positions[i++ % positions.size()];
        // Gathering the token data is part of the measured time, together with the choice made
        // from it.
        const MovableTokensData data = GetTokenStats(p.board, p.seat, p.value);
        benchmark::DoNotOptimize(GetBestTokenToMove(data, p.board, p.seat, table, random));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ComputerChoice);

void BM_WholeMatch(benchmark::State& state) {
    // The number of players comes from the Arg values at the registration below: 2, 3 or 4.
    const int players = static_cast<int>(state.range(0));
    SeededRandom random(99);
    AiPolicy ai;
    for (auto _ : state) {
        OfflineMatch match(players, random);
        while (!match.isGameEnded()) benchmark::DoNotOptimize(match.PlayTurn(ai));
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel("items = matches");
}
BENCHMARK(BM_WholeMatch)->Arg(2)->Arg(3)->Arg(4);

}  // namespace

BENCHMARK_MAIN();
