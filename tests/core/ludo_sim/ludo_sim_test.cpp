#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

#include <nlohmann/json.hpp>

namespace {

struct Run {
    int exitCode = -1;
    std::string out;
};

Run RunSim(const std::string& arguments) {
    const std::string command = std::string(LUDO_BINARY_DIR) + "/ludo-sim " + arguments + " 2>/dev/null";
    Run run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    while (const std::size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) run.out.append(buffer.data(), n);
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

nlohmann::json RunJson(const std::string& arguments) {
    const Run run = RunSim(arguments + " --json");
    EXPECT_EQ(run.exitCode, 0) << arguments;
    return nlohmann::json::parse(run.out, nullptr, false);
}

TEST(LudoSim, TheSameSeedGivesTheSameResult) {
    nlohmann::json first = RunJson("--games 40 --players 4 --seed 11 --policy ai,random,random,random");
    nlohmann::json again = RunJson("--games 40 --players 4 --seed 11 --policy ai,random,random,random");
    ASSERT_TRUE(first.is_object());
    ASSERT_TRUE(again.is_object());
    EXPECT_TRUE(first.contains("matches_per_second"));
    first.erase("matches_per_second");
    again.erase("matches_per_second");
    EXPECT_EQ(first, again);
    nlohmann::json other = RunJson("--games 40 --players 4 --seed 12 --policy ai,random,random,random");
    other.erase("matches_per_second");
    EXPECT_NE(first, other);
}

TEST(LudoSim, PlaceCountsAddUpForEveryPlayerCount) {
    for (int players = 2; players <= 4; ++players) {
        const int games = 25;
        const nlohmann::json report =
            RunJson("--games " + std::to_string(games) + " --players " + std::to_string(players) + " --seed 5");
        ASSERT_TRUE(report.is_object()) << players;
        EXPECT_EQ(report["games"], games);
        EXPECT_EQ(report["players"], players);
        EXPECT_EQ(report["seed"], 5);
        const nlohmann::json& seats = report["seats"];
        ASSERT_EQ(seats.size(), static_cast<std::size_t>(players));
        int wins = 0;
        std::vector<int> perPlace(static_cast<std::size_t>(players), 0);
        for (const nlohmann::json& seat : seats) {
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
    for (const char* arguments : {"--players 5", "--policy ai,clever", "--players 3 --policy ai,random",
                                  "--games 0", "--ai-table /nonexistent/table.json"}) {
        EXPECT_NE(RunSim(arguments).exitCode, 0) << arguments;
    }
}

}  // namespace
