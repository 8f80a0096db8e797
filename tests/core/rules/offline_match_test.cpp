/*
 * Plays whole matches between automatic players and checks the results and the turn rules. The
 * dice and the players' choices depend on a seeded random source, so a failing match can be
 * repeated from its seed. Play drives a match turn by turn and records who moved and what was
 * thrown, and the tests compare these records. The last test drives the match itself, because it
 * has to look at the current player between turns.
 */
#include "core/rules/offline_match.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "core/rules/ai_policy.h"
#include "core/rules/random_policy.h"
#include "core/rules/seeded_random.h"

namespace ludo::core::rules {
namespace {

// Bounds the loops below, so that a match which does not end shows up as a failed check in Play
// instead of hanging the test run.
constexpr int kTurnLimit = 100000;

struct PlayedMatch {
    // Seats and values grow together, one entry per turn, so the same index in both belongs to the
    // same turn.
    std::vector<int> seats;
    std::vector<int> values;
    std::vector<int> winners;
    int turns = 0;
};

PlayedMatch Play(int players, std::uint64_t seed, bool ai) {
    SeededRandom random(seed);
    OfflineMatch match(players, random);
    AiPolicy aiPolicy;
    RandomPolicy randomPolicy;
    // The cast gives both branches the common base type; the two policy classes alone would not
    // form a valid conditional expression.
    TurnPolicy& policy = ai ? static_cast<TurnPolicy&>(aiPolicy) : randomPolicy;
    PlayedMatch played;
    while (!match.isGameEnded() && played.turns < kTurnLimit) {
        const TurnReport report = match.PlayTurn(policy);
        played.seats.push_back(report.seat);
        played.values.push_back(static_cast<int>(report.value));
        ++played.turns;
    }
    played.winners = match.winnersList();
    // EXPECT is needed here, because the ASSERT macros return without a value and cannot be used
    // in a function that returns a result.
    EXPECT_TRUE(match.isGameEnded());
    for (int seat : played.winners)
        EXPECT_TRUE(match.board().seats[static_cast<std::size_t>(seat)].AllTokensHome());
    return played;
}

TEST(OfflineMatch, PlaysToTheEndWithAllButOnePlayerFinished) {
    struct Case {
        int players;
        std::vector<int> seats;
    };
    // Two players sit on seats 0 and 2, not 0 and 1.
    for (const Case& c : {Case{2, {0, 2}}, Case{3, {0, 1, 2}}, Case{4, {0, 1, 2, 3}}}) {
        for (bool ai : {true, false}) {
            for (std::uint64_t seed = 1; seed <= 5; ++seed) {
                const PlayedMatch played = Play(c.players, seed, ai);
                EXPECT_EQ(played.seats.front(), 0);
                EXPECT_EQ(played.winners.size(), static_cast<std::size_t>(c.players - 1));
                // The set drops duplicates, so equal sizes prove that no seat was listed as a
                // winner twice.
                const std::set<int> distinct(played.winners.begin(), played.winners.end());
                EXPECT_EQ(distinct.size(), played.winners.size());
                for (int seat : played.seats) {
                    EXPECT_TRUE(std::find(c.seats.begin(), c.seats.end(), seat) != c.seats.end())
                        << seat;
                }
            }
        }
    }
}

TEST(OfflineMatch, TheSameSeedPlaysTheSameMatch) {
    const PlayedMatch first = Play(4, 77, true);
    const PlayedMatch again = Play(4, 77, true);
    EXPECT_EQ(first.seats, again.seats);
    EXPECT_EQ(first.values, again.values);
    EXPECT_EQ(first.winners, again.winners);
    // Without this check the test would also pass if the seed were ignored.
    const PlayedMatch other = Play(4, 78, true);
    EXPECT_NE(first.values, other.values);
}

TEST(OfflineMatch, ASixCaptureOrHomeKeepsTheTurnAndNothingMovableNeverDoes) {
    SeededRandom random(5);
    OfflineMatch match(4, random);
    RandomPolicy policy;
    int checked = 0;
    while (!match.isGameEnded() && checked < kTurnLimit) {
        const TurnReport report = match.PlayTurn(policy);
        // A six with nothing to move ends the turn, and so does the move that finishes the seat,
        // even though that move lands home.
        const bool expected =
            report.movedToken && !report.seatFinished &&
            (report.value == DiceNumber::SIX || report.landing.kind == LandingKind::Capture ||
             report.landing.kind == LandingKind::Home);
        EXPECT_EQ(report.playsAgain, expected);
        // The current player is read after the turn, when the match has already passed it on or
        // kept it; once the match has ended there is no next turn to check.
        if (!match.isGameEnded()) {
            if (report.playsAgain) {
                EXPECT_EQ(match.currentPlayer(), report.seat);
            } else {
                EXPECT_NE(match.currentPlayer(), report.seat);
            }
        }
        ++checked;
    }
}

}  // namespace
}  // namespace ludo::core::rules
