// Start-up benchmark: the client started headless into an offline match with a script
// that only waits for its first frame and ends, beside the least SDL2 + SDL2_ttf program
// that shows one frame of the same size (empty_frame). Each runs several times in turn;
// the medians of the wall time from process start to exit and of the peak resident
// memory are printed side by side with their ratios.

#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Sample {
    double milliseconds = 0;
    double peakMiB = 0;
};

struct Program {
    std::string name;
    std::vector<std::string> command;
    std::vector<Sample> samples;
};

// Runs the command to its end on one processor, with its output dropped.
std::optional<Sample> runOnce(const std::vector<std::string>& command, int cpu) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid < 0) return std::nullopt;
    if (pid == 0) {
        cpu_set_t set;
        CPU_ZERO(&set);
        CPU_SET(cpu, &set);
        sched_setaffinity(0, sizeof set, &set);
        if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(126);
        std::vector<char*> argv;
        for (const std::string& arg : command) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    const double elapsed =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return Sample{elapsed, static_cast<double>(usage.ru_maxrss) / 1024.0};
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

double medianOf(const Program& program, double Sample::*field) {
    std::vector<double> values;
    for (const Sample& sample : program.samples) values.push_back(sample.*field);
    return median(values);
}

}  // namespace

int main(int argc, char** argv) {
    std::string client = LUDO_CLIENT;
    std::string empty = LUDO_EMPTY_FRAME;
    std::string font = LUDO_SOURCE_ROOT "/assets/fonts/DejaVuSans.ttf";
    int runs = 15;
    int cpu = 7;
    CLI::App cli(
        "Start-up benchmark: the client's start to its first frame and exit beside an empty SDL2 "
        "program");
    cli.add_option("--client", client, "the client binary");
    cli.add_option("--runs", runs, "runs of each program")->check(CLI::Range(1, 1000));
    cli.add_option("--cpu", cpu, "processor the programs run on");
    CLI11_PARSE(cli, argc, argv);

    char pattern[] = "/tmp/bench_startup.XXXXXX";
    if (!mkdtemp(pattern)) return 1;
    const fs::path work(pattern);
    const fs::path script = work / "first_frame.txt";
    std::ofstream(script) << "wait 0\n";

    std::vector<Program> programs = {
        {"empty SDL2 + SDL2_ttf program", {empty, font}, {}},
        {"client, headless offline match",
         {client, "--headless", "--offline-match", "4", "--seed", "1", "--data-dir",
          (work / "data").string(), "--script", script.string()},
         {}},
    };
    // Taking turns spreads any change in the machine's load over both programs alike.
    for (int run = 0; run < runs; ++run) {
        for (Program& program : programs) {
            const auto sample = runOnce(program.command, cpu);
            if (!sample) {
                std::fprintf(stderr, "bench_startup: %s failed\n", program.command[0].c_str());
                return 1;
            }
            program.samples.push_back(*sample);
        }
    }
    fs::remove_all(work);

    std::printf("bench_startup: medians of %d runs each, pinned to processor %d\n", runs, cpu);
    std::printf("%-34s %14s %14s\n", "", "start to exit", "peak memory");
    for (const Program& program : programs) {
        std::printf("%-34s %11.1f ms %10.1f MiB\n", program.name.c_str(),
                    medianOf(program, &Sample::milliseconds), medianOf(program, &Sample::peakMiB));
    }
    const Program& yardstick = programs[0];
    const Program& measured = programs[1];
    std::printf(
        "%-34s %13.2fx %13.2fx\n", "client / empty program",
        medianOf(measured, &Sample::milliseconds) / medianOf(yardstick, &Sample::milliseconds),
        medianOf(measured, &Sample::peakMiB) / medianOf(yardstick, &Sample::peakMiB));
    return 0;
}
