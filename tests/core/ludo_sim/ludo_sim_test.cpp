/*
 * Runs the built ludo-sim program as a child process and checks its exit code and JSON report.
 * RunSim collects the standard output, RunJson adds --json and parses it, and ResultsOf strips the
 * parts that vary between equal runs so that whole reports can be compared. On top of these, the
 * tests check that a seed fixes the outcome, that recorded matches still come out the same, that
 * the thread count has no influence, and that the place counts add up.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

// The exit code stays at -1 if the process could not be started, which no normal exit can produce.
struct Run {
    int exitCode = -1;
    std::string out;
};

Run RunSim(const std::string& arguments) {
    // The command goes through a shell, which splits the arguments at spaces. Error output is
    // discarded, so the captured text holds only what the program prints to standard output and
    // can be parsed as JSON.
    const std::string command =
        std::string(LUDO_BINARY_DIR) + "/ludo-sim " + arguments + " 2>/dev/null";
    Run run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    // Reads until fread returns 0, at the end of the output. Draining the pipe before pclose
    // matters, because a child with more to write than the pipe holds would otherwise not finish
    // normally.
    while (const std::size_t n = fread(buffer.data(), 1, buffer.size(), pipe))
        run.out.append(buffer.data(), n);
    const int status = pclose(pipe);
    // pclose returns a wait status, not the exit code itself, so the code has to be extracted, and
    // only after a normal exit.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

nlohmann::json RunJson(const std::string& arguments) {
    const Run run = RunSim(arguments + " --json");
    EXPECT_EQ(run.exitCode, 0) << arguments;
    // With exceptions switched off, bad output gives a discarded value instead of throwing. Such a
    // value is not an object, which is what the is_object checks in the callers catch.
    return nlohmann::json::parse(run.out, nullptr, false);
}

TEST(LudoSim, TheSameSeedGivesTheSameResult) {
    nlohmann::json first =
        RunJson("--games 40 --players 4 --seed 11 --policy ai,random,random,random");
    nlohmann::json again =
        RunJson("--games 40 --players 4 --seed 11 --policy ai,random,random,random");
    ASSERT_TRUE(first.is_object());
    ASSERT_TRUE(again.is_object());
    EXPECT_TRUE(first.contains("matches_per_second"));
    // The speed is measured anew in each run, so it has to go before two reports can be equal.
    first.erase("matches_per_second");
    again.erase("matches_per_second");
    EXPECT_EQ(first, again);
    // A different seed must change the report; otherwise the equality above would also hold for a
    // program that ignores its seed.
    nlohmann::json other =
        RunJson("--games 40 --players 4 --seed 12 --policy ai,random,random,random");
    other.erase("matches_per_second");
    EXPECT_NE(first, other);
}

// The results of a run without its speed and thread count, which change from run to run.
nlohmann::json ResultsOf(const std::string& arguments) {
    nlohmann::json report = RunJson(arguments);
    EXPECT_TRUE(report.is_object()) << arguments;
    // Erasing a key from a value that is not an object throws, so a failed parse is returned as it
    // is.
    if (!report.is_object()) return report;
    report.erase("matches_per_second");
    report.erase("threads");
    return report;
}

// Results of whole simulated runs recorded from the simulator as it was before its
// rules layer was made faster. Any change to the rules, the computer's choice, the
// dice bags or the random source moves some of these counts.
TEST(LudoSim, ASeedStillPlaysTheRecordedMatches) {
    // Each inner list counts how often one player finished first, second and so on. In the first
    // case, player 0 has 136 + 37 + 18 + 9 = 200, the number of games, and the first places of the
    // four players, 136 + 26 + 13 + 25, also make 200.
    struct Case {
        const char* arguments;
        std::vector<std::vector<int>> places;  // per player
        double meanTurns;
        long long captures;
    };
    for (const Case& c :
         {Case{"--games 200 --players 4 --seed 1 --policy ai,random,random,random",
               {{136, 37, 18, 9}, {26, 43, 67, 64}, {13, 62, 61, 64}, {25, 58, 54, 63}},
               504.59,
               4322},
          Case{"--games 200 --players 3 --seed 9 --policy random,ai,random",
               {{21, 89, 90}, {155, 29, 16}, {24, 82, 94}},
               321.405,
               2229},
          Case{"--games 200 --players 2 --seed 4 --policy ai",
               {{116, 84}, {84, 116}},
               191.42,
               1113}}) {
        const nlohmann::json report = ResultsOf(c.arguments);
        ASSERT_EQ(report["seats"].size(), c.places.size()) << c.arguments;
        for (std::size_t player = 0; player < c.places.size(); ++player) {
            EXPECT_EQ(report["seats"][player]["places"].get<std::vector<int>>(), c.places[player])
                << c.arguments << ", player " << player;
        }
        // A mean of 504.59 over 200 games is 100918 turns, so a single extra turn shifts it by
        // 0.005, far more than this comparison tolerates.
        EXPECT_DOUBLE_EQ(report["mean_turns"].get<double>(), c.meanTurns) << c.arguments;
        EXPECT_EQ(report["captures"].get<long long>(), c.captures) << c.arguments;
    }
}

// With --threads every match has its own seed, so how the matches are shared among
// threads (evenly, unevenly, more threads than matches) changes nothing.
TEST(LudoSim, AnyNumberOfThreadsGivesTheSameResult) {
    const std::string arguments =
        "--games 41 --players 4 --seed 3 --policy ai,random,random,random --threads ";
    // Read from the full report, because ResultsOf removes the thread count. It confirms that the
    // option is taken up, without which the comparisons below would mean little.
    EXPECT_EQ(RunJson(arguments + "3")["threads"], 3);
    const nlohmann::json one = ResultsOf(arguments + "1");
    // 41 matches divide evenly among none of 2, 3 or 8 threads, and 64 is more threads than there
    // are matches.
    for (const char* threads : {"2", "3", "8", "64"}) {
        EXPECT_EQ(ResultsOf(arguments + threads), one) << threads << " threads";
    }
    EXPECT_NE(
        ResultsOf("--games 41 --players 4 --seed 4 --policy ai,random,random,random --threads 2"),
        one);
}

// Each match gets a seed of its own: were they all seeded alike, one player would
// win every match.
TEST(LudoSim, ThreadedMatchesAreSeededApart) {
    const nlohmann::json report =
        RunJson("--games 40 --players 4 --seed 8 --policy random --threads 2");
    ASSERT_TRUE(report.is_object());
    int playersWithWins = 0;
    for (const nlohmann::json& seat : report["seats"])
        playersWithWins += seat["wins"].get<int>() > 0 ? 1 : 0;
    // Asks for three winners out of four, since a seat without a win is possible with random play.
    // The seed is fixed, so the result does not vary between runs.
    EXPECT_GE(playersWithWins, 3);
}

TEST(LudoSim, PlaceCountsAddUpForEveryPlayerCount) {
    for (int players = 2; players <= 4; ++players) {
        const int games = 25;
        const nlohmann::json report = RunJson("--games " + std::to_string(games) + " --players " +
                                              std::to_string(players) + " --seed 5");
        ASSERT_TRUE(report.is_object()) << players;
        EXPECT_EQ(report["games"], games);
        EXPECT_EQ(report["players"], players);
        EXPECT_EQ(report["seed"], 5);
        const nlohmann::json& seats = report["seats"];
        ASSERT_EQ(seats.size(), static_cast<std::size_t>(players));
        int wins = 0;
        // Adds up the table by place while the inner loop adds it up by player. With 25 games
        // every player has 25 finishes and every place is taken 25 times, so a lost or doubly
        // counted finish upsets one of the sums.
        std::vector<int> perPlace(static_cast<std::size_t>(players), 0);
        for (const nlohmann::json& seat : seats) {
            // No policy is given on the command line, so this checks the default for every seat.
            EXPECT_EQ(seat["policy"], "ai");
            ASSERT_EQ(seat["places"].size(), static_cast<std::size_t>(players));
            int total = 0;
            for (std::size_t k = 0; k < perPlace.size(); ++k) {
                const int count = seat["places"][k].get<int>();
                total += count;
                perPlace[k] += count;
            }
            EXPECT_EQ(total, games);
            EXPECT_EQ(seat["wins"], seat["places"][0]);
            wins += seat["wins"].get<int>();
        }
        EXPECT_EQ(wins, games);
        for (int count : perPlace) EXPECT_EQ(count, games);
        EXPECT_GT(report["mean_turns"].get<double>(), 0.0);
        EXPECT_GT(report["captures"].get<long long>(), 0);
    }
}

TEST(LudoSim, RejectsABadCommandLine) {
    // A policy list is either one name for everyone, as in earlier tests, or one per player, so
    // two names for three players are refused. The thread count has an upper limit too: 64 is
    // accepted above, 5000 is not.
    for (const char* arguments :
         {"--players 5", "--policy ai,clever", "--players 3 --policy ai,random", "--games 0",
          "--ai-table /nonexistent/table.json", "--threads 0", "--threads -2", "--threads many",
          "--threads 5000"}) {
        EXPECT_NE(RunSim(arguments).exitCode, 0) << arguments;
    }
}

}  // namespace
