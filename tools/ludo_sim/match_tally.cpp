/*
 * Counts wins and finishing places per player and merges such counts by plain addition. AddPlaces
 * leaves turns and captures untouched, while Add sums them too.
 */
#include "match_tally.h"

#include <algorithm>
#include <array>

namespace ludo::sim {

namespace {

// Player index (in player order) of a seat slot.
std::size_t PlayerOf(const std::vector<int>& seats, int seat) {
    // Seats 0 and 2 in play make seat 2 player 1. The seat must be in the list, since otherwise
    // the result is one past the last player.
    return static_cast<std::size_t>(std::find(seats.begin(), seats.end(), seat) - seats.begin());
}

}  // namespace

MatchTally::MatchTally(const SimOptions& options) {
    for (SeatPolicy policy : options.policies) {
        seats.push_back(
            {policy, 0, std::vector<int>(static_cast<std::size_t>(options.players), 0)});
    }
}

void MatchTally::AddPlaces(const core::rules::OfflineMatch& match) {
    const std::vector<int>& playerSeats = match.playerSeats();
    const std::vector<int>& winners = match.winnersList();
    std::array<bool, core::rules::kSeatCount> placed{};
    for (std::size_t place = 0; place < winners.size(); ++place) {
        const std::size_t player = PlayerOf(playerSeats, winners[place]);
        ++seats[player].places[place];
        placed[player] = true;
    }
    // Players missing from the winners list all count as last: with two of four placed, the other
    // two both go to places[3].
    for (std::size_t player = 0; player < playerSeats.size(); ++player) {
        if (!placed[player]) ++seats[player].places.back();
    }
    if (!winners.empty()) ++seats[PlayerOf(playerSeats, winners.front())].wins;
}

// Both tallies need the same number of players, because the other one is indexed with this one's
// sizes.
void MatchTally::Add(const MatchTally& other) {
    for (std::size_t player = 0; player < seats.size(); ++player) {
        seats[player].wins += other.seats[player].wins;
        for (std::size_t place = 0; place < seats[player].places.size(); ++place) {
            seats[player].places[place] += other.seats[player].places[place];
        }
    }
    turns += other.turns;
    captures += other.captures;
}

}  // namespace ludo::sim
