/*
 * Turns the command line into SimOptions and checks what the option parser cannot: the number of
 * policies, their names and the weight table file. An empty result from ParseSimOptions means the
 * run can go ahead, while a value is the exit code to stop with. Options may already be partly
 * filled in when that happens.
 */
#include "sim_options.h"

#include <CLI/CLI.hpp>
#include <fstream>
#include <iostream>
#include <sstream>

#include "core/ai_table/action_parameters_text.h"

namespace ludo::sim {

namespace {

std::optional<SeatPolicy> ParsePolicy(const std::string& name) {
    if (name == "ai") return SeatPolicy::Ai;
    if (name == "random") return SeatPolicy::Random;
    return std::nullopt;
}

std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Returns the exit code, so that a caller can report a problem and leave in one statement.
int Fail(const std::string& message) {
    std::cerr << "ludo-sim: " << message << "\n";
    return 2;
}

}  // namespace

const char* PolicyName(SeatPolicy policy) {
    return policy == SeatPolicy::Ai ? "ai" : "random";
}

std::optional<int> ParseSimOptions(int argc, char** argv, SimOptions& options) {
    CLI::App app{"Plays whole offline matches on the rules, without animation."};
    std::vector<std::string> policyNames{"ai"};
    std::string tablePath;
    app.add_option("--games", options.games, "matches to play")->check(CLI::PositiveNumber);
    app.add_option("--players", options.players, "players per match")->check(CLI::Range(2, 4));
    app.add_option("--seed", options.seed, "seed of the random source");
    app.add_option(
           "--policy", policyNames,
           "policy per player (ai, random), comma separated; one name applies to every player")
        ->delimiter(',');
    app.add_option("--ai-table", tablePath,
                   "file with the computer's weight table ({\"actions\":[18 numbers]})");
    app.add_flag("--json", options.json, "print one JSON object");
    app.add_option(
           "--threads", options.threads,
           "play on this many threads; each match then draws from its own random source seeded "
           "from --seed and the match's index, so the results are the same for any number of "
           "threads "
           "(without this option all matches draw from one source in turn)")
        ->check(CLI::Range(1, 1024));
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Prints the help or the error message and gives the matching exit code, which is 0 for
        // --help.
        return app.exit(e);
    }

    // With three players, one name or three are accepted, and "ai,random" is refused.
    if (policyNames.size() != 1 &&
        policyNames.size() != static_cast<std::size_t>(options.players)) {
        return Fail("--policy needs one name or one per player");
    }
    options.policies.clear();
    for (int p = 0; p < options.players; ++p) {
        // A single name is repeated for every player, so "random" with three players gives three
        // Random entries.
        const std::string& name =
            policyNames[policyNames.size() == 1 ? 0 : static_cast<std::size_t>(p)];
        const std::optional<SeatPolicy> policy = ParsePolicy(name);
        if (!policy) return Fail("unknown policy \"" + name + "\"");
        options.policies.push_back(*policy);
    }
    // Without --ai-table the table already in options stays in use. A file that cannot be read or
    // parsed ends the run instead of falling back to it.
    if (!tablePath.empty()) {
        const std::optional<std::string> text = ReadFile(tablePath);
        if (!text) return Fail("cannot read " + tablePath);
        const std::optional<core::rules::ActionParameters> table =
            core::ReadActionParameters(*text);
        if (!table) return Fail(tablePath + " does not hold a weight table");
        options.aiTable = *table;
    }
    return std::nullopt;
}

}  // namespace ludo::sim
