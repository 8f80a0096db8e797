/*
 * Turns the outcome of a simulation run into one string, as a JSON object or as lines for people.
 * Run settings are taken from the options and measured figures from the result, so both arguments
 * must belong to the same run. Seats keep the order of the result, which is player order.
 */
#include "sim_report.h"

#include <iomanip>
#include <nlohmann/json.hpp>
#include <sstream>

namespace ludo::sim {

std::string JsonReport(const SimOptions& options, const SimResult& result) {
    nlohmann::ordered_json report;
    report["games"] = options.games;
    report["players"] = options.players;
    report["seed"] = options.seed;
    // Left out for a single-source run, so the key's presence tells how the matches drew their
    // random numbers.
    if (options.threads > 0) report["threads"] = options.threads;
    nlohmann::ordered_json seats = nlohmann::ordered_json::array();
    for (const SeatResult& seat : result.seats) {
        nlohmann::ordered_json entry;
        entry["policy"] = PolicyName(seat.policy);
        entry["wins"] = seat.wins;
        entry["places"] = seat.places;
        seats.push_back(std::move(entry));
    }
    report["seats"] = std::move(seats);
    report["mean_turns"] = result.meanTurns;
    report["captures"] = result.captures;
    report["matches_per_second"] = result.matchesPerSecond;
    return report.dump();
}

std::string TextReport(const SimOptions& options, const SimResult& result) {
    std::ostringstream out;
    out << options.games << " matches, " << options.players << " players, seed " << options.seed;
    if (options.threads > 0)
        out << ", " << options.threads << " threads, one random source per match";
    out << "\n";
    for (std::size_t player = 0; player < result.seats.size(); ++player) {
        const SeatResult& seat = result.seats[player];
        // Starting with 100.0 makes the division floating point: 250 wins in 1000 games give 25.0.
        // Zero games give 0.0.
        const double share = options.games > 0 ? 100.0 * seat.wins / options.games : 0.0;
        out << "player " << player << " (" << PolicyName(seat.policy) << "): " << seat.wins
            << " wins (" << std::fixed << std::setprecision(1) << share << " %), places";
        for (int count : seat.places) out << " " << count;
        out << "\n";
    }
    // Stream precision stays until changed, so the one decimal of the seat lines has to be
    // replaced here.
    out << std::fixed << std::setprecision(2) << "mean turns per match: " << result.meanTurns
        << "\n"
        << "captures: " << result.captures << "\n"
        << std::setprecision(0) << "matches per second: " << result.matchesPerSecond << "\n";
    return out.str();
}

}  // namespace ludo::sim
