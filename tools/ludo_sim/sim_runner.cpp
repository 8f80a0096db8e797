#include "sim_runner.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <thread>

#include "core/rules/ai_policy.h"
#include "core/rules/offline_match.h"
#include "core/rules/random_policy.h"
#include "core/rules/seeded_random.h"
#include "match_tally.h"

namespace ludo::sim {

namespace {

using core::rules::kSeatCount;
using core::rules::OfflineMatch;
using core::rules::TurnPolicy;

// A match that has not ended after this many turns is stopped; no real match
// comes near it.
constexpr int kTurnLimit = 100000;

// Plays matches with the policies of the options. Each thread has its own.
class MatchPlayer {
  public:
    explicit MatchPlayer(const SimOptions& options) : options_(options), ai_(options.aiTable) {}

    // Plays one match to its end and counts it.
    void Play(core::rules::RandomSource& random, MatchTally& tally) {
        OfflineMatch match(options_.players, random);
        const std::array<TurnPolicy*, kSeatCount> policies = PoliciesBySeat(match.playerSeats());
        for (int turn = 0; turn < kTurnLimit && !match.isGameEnded(); ++turn) {
            const int seat = match.currentPlayer().value_or(0);
            const core::rules::TurnReport report =
                match.PlayTurn(*policies[static_cast<std::size_t>(seat)]);
            tally.captures += static_cast<long long>(report.landing.captured.size());
            ++tally.turns;
        }
        tally.AddPlaces(match);
    }

  private:
    // The policy of each seat slot; player p sits in seat slot seats[p].
    std::array<TurnPolicy*, kSeatCount> PoliciesBySeat(const std::vector<int>& seats) {
        std::array<TurnPolicy*, kSeatCount> bySeat;
        bySeat.fill(&any_);
        for (std::size_t player = 0; player < seats.size(); ++player) {
            if (options_.policies[player] == SeatPolicy::Ai)
                bySeat[static_cast<std::size_t>(seats[player])] = &ai_;
        }
        return bySeat;
    }

    const SimOptions& options_;
    core::rules::AiPolicy ai_;
    core::rules::RandomPolicy any_;
};

MatchTally PlayFromOneSource(const SimOptions& options) {
    MatchTally tally(options);
    core::rules::SeededRandom random(options.seed);
    MatchPlayer player(options);
    for (int game = 0; game < options.games; ++game) player.Play(random, tally);
    return tally;
}

// Seed of match `index`: the run's seed and the index mixed by the SplitMix64
// finaliser, so that neighbouring matches get unrelated seeds.
std::uint64_t MatchSeed(std::uint64_t seed, int index) {
    std::uint64_t z = seed + (static_cast<std::uint64_t>(index) + 1) * 0x9E3779B97F4A7C15ULL;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

MatchTally PlaySeededMatches(const SimOptions& options, int first, int end) {
    MatchTally tally(options);
    MatchPlayer player(options);
    for (int index = first; index < end; ++index) {
        core::rules::SeededRandom random(MatchSeed(options.seed, index));
        player.Play(random, tally);
    }
    return tally;
}

// First match of thread `thread`'s share when `games` matches go to `threads` threads.
int ShareStart(int games, int threads, int thread) {
    return static_cast<int>(static_cast<long long>(games) * thread / threads);
}

MatchTally PlayOnThreads(const SimOptions& options) {
    const int threads = std::min(options.threads, options.games);
    std::vector<MatchTally> tallies(static_cast<std::size_t>(threads), MatchTally(options));
    {
        std::vector<std::jthread> workers;
        for (int thread = 0; thread < threads; ++thread) {
            workers.emplace_back([&options, &tallies, thread, threads] {
                tallies[static_cast<std::size_t>(thread)] =
                    PlaySeededMatches(options, ShareStart(options.games, threads, thread),
                                      ShareStart(options.games, threads, thread + 1));
            });
        }
    }
    MatchTally total(options);
    for (const MatchTally& tally : tallies) total.Add(tally);
    return total;
}

}  // namespace

SimResult RunSimulation(const SimOptions& options) {
    const auto started = std::chrono::steady_clock::now();
    const MatchTally tally =
        options.threads > 0 ? PlayOnThreads(options) : PlayFromOneSource(options);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;

    SimResult result;
    result.seats = tally.seats;
    result.captures = tally.captures;
    result.meanTurns = options.games > 0 ? static_cast<double>(tally.turns) / options.games : 0.0;
    result.matchesPerSecond = elapsed.count() > 0 ? options.games / elapsed.count() : 0.0;
    return result;
}

}  // namespace ludo::sim
