// Idle benchmark: the windowed client under an X display of its own, left alone on three
// screens: the Login page, the main menu of a signed-in user (against a sandbox), and an
// offline match waiting for the user's throw. For each it reports the processor time per
// wall second (all the client's threads), the frames shown and the loop's wake-ups per
// second, over a measuring window that starts once the screen has settled.

#include <stdlib.h>

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "bench_idle/client_run.h"
#include "support/sandbox_process.h"
#include "support/xvfb_display.h"

namespace {

namespace fs = std::filesystem;
using namespace ludo;

// createAccount registers this number and signIn types it into the client, so both have to go on
// using the same constant. The same holds for kCode, which answers the verification step in both
// places.
constexpr const char* kMobile = "9844455566";
constexpr const char* kCode = "123456";

struct Scenario {
    std::string name;
    std::vector<std::string> arguments;
    // Seconds between starting the client and opening the measuring window, so start-up work stays
    // out of the figures.
    double settleSeconds = 0;
};

struct Setup {
    std::string client = LUDO_CLIENT;
    double seconds = 10;
    int cpu = 7;
    // Left empty, SDL_RENDER_DRIVER is not set for the client, which then sees whatever the
    // environment already holds.
    std::string renderDriver;
    double matchSettleSeconds = 25;
};

void sleepFor(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// An account the sandbox knows, as a returning user's.
bool createAccount(const test::SandboxProcess& sandbox) {
    // The name is also the text that the last wait-for in signIn looks for, so the two have to
    // change together.
    const nlohmann::json signUp = {
        {"name", "Idle Bench"}, {"mobile", kMobile}, {"referalCode", ""}, {"deviceId", ""}};
    const nlohmann::json verify = {{"mobile", kMobile}, {"otp", kCode}};
    // The order matters: the number is signed up before its code is verified, and && skips the
    // verification when the sign-up fails.
    return sandbox.admin("/signUp", signUp.dump()) && sandbox.admin("/OtpVerify", verify.dump());
}

// Signs the account in on a data folder with a headless script run.
bool signIn(const Setup& setup, const fs::path& work, const std::string& settings,
            const fs::path& dataDir) {
    const fs::path script = work / "sign_in.txt";
    // The stream is a temporary, so the script is flushed and closed at the end of this statement,
    // before the client is started to read it.
    std::ofstream(script)
        << "wait-for \"Sign in with your mobile number\" 15\nwait 1\ntap Bg/Mobile\n"
        << "type \"" << kMobile << "\"\ntap Login/Submit\n"
        << "wait-for \"Please type verification code sent\" 15\nwait 1\n"
        << "type \"" << kCode << "\"\ntap OTP_Verification/Submit\n"
        << "wait-for \"Idle Bench\" 15\n";
    const std::vector<std::string> arguments = {"--headless",    "--script", script.string(),
                                                "--settings",    settings,   "--data-dir",
                                                dataDir.string()};
    // The script's own waits add up to at most 15 + 1 + 15 + 1 + 15 = 47 seconds, so the limit of
    // 60 leaves some room for start-up and taps. A longer wait in the script needs a higher limit
    // here.
    return bench::runToEnd(setup.client, arguments, (work / "sign_in.log").string(), 60) == 0;
}

// Runs one scenario from start to finish: start the client, let the screen settle, read clock and
// processor time at both ends of the window, then let finish end the client and count the logged
// events. Returns nullopt when the fork failed or the client was gone before the window opened.
std::optional<bench::IdleFigures> measure(const Setup& setup, const Scenario& scenario,
                                          const fs::path& work, const std::string& display,
                                          int index) {
    // The index keeps the scenarios' files apart, for example scenario0.frames and scenario0.log
    // for the first one.
    const std::string stem = "scenario" + std::to_string(index);
    bench::ClientRun run({setup.client, scenario.arguments, display,
                          (work / (stem + ".frames")).string(), (work / (stem + ".log")).string(),
                          setup.cpu, setup.renderDriver});
    if (!run.started()) return std::nullopt;
    sleepFor(scenario.settleSeconds);
    if (!run.running()) return std::nullopt;
    // The clock is read outside the two processor readings, before the first and after the second,
    // so the processor time counted always falls within the wall time it is divided by.
    const double from = bench::monotonicNow();
    const double cpuFrom = run.cpuSeconds();
    sleepFor(setup.seconds);
    const double cpuTo = run.cpuSeconds();
    const double to = bench::monotonicNow();
    return run.finish(from, to, cpuFrom, cpuTo);
}

}  // namespace

int main(int argc, char** argv) {
    Setup setup;
    CLI::App cli(
        "Idle benchmark: the windowed client left alone on static screens under its own Xvfb");
    cli.add_option("--client", setup.client, "the client binary");
    cli.add_option("--seconds", setup.seconds, "length of each measuring window")
        ->check(CLI::Range(10.0, 600.0));
    cli.add_option("--cpu", setup.cpu,
                   "processor the client is pinned to (Xvfb takes the next one)");
    cli.add_option("--renderer", setup.renderDriver,
                   "SDL_RENDER_DRIVER for the client (default: SDL's choice)");
    cli.add_option("--match-settle", setup.matchSettleSeconds,
                   "seconds the computer seats get before the user's throw is awaited");
    // On --help or a bad option this returns from main, before a folder, display or sandbox
    // exists.
    CLI11_PARSE(cli, argc, argv);

    // mkdtemp overwrites the six X characters in place, so this has to be a writable array and not
    // a pointer to a literal.
    char pattern[] = "/tmp/bench_idle.XXXXXX";
    if (!mkdtemp(pattern)) return 1;
    const fs::path work(pattern);
    const test::XvfbDisplay display(setup.cpu + 1);
    if (!display.ready()) {
        std::fprintf(stderr, "bench_idle: Xvfb did not start\n");
        return 1;
    }
    test::SandboxProcess sandbox;
    if (!sandbox.ready() || !createAccount(sandbox)) {
        std::fprintf(stderr, "bench_idle: the sandbox did not start\n%s\n",
                     sandbox.output().c_str());
        return 1;
    }
    const std::string settings = sandbox.writeSettingsFile({});
    // The session is stored in work/signed_in, the same folder the main menu scenario starts on
    // below. With different paths that scenario would start without the signed-in account.
    if (!signIn(setup, work, settings, work / "signed_in")) {
        std::fprintf(stderr, "bench_idle: signing in failed, see %s\n",
                     (work / "sign_in.log").c_str());
        return 1;
    }

    const std::vector<std::string> common = {"--settings", settings};
    // Puts the shared settings arguments in front of a scenario's own, so every client run uses
    // the sandbox's settings file.
    auto with = [&common](std::vector<std::string> more) {
        more.insert(more.begin(), common.begin(), common.end());
        return more;
    };
    // Each scenario has its own data folder, so the sign-in does not reach the Login page run and
    // no run sees what another one stored.
    const std::vector<Scenario> scenarios = {
        {"Login page", with({"--data-dir", (work / "fresh").string()}), 5},
        {"main menu, signed in", with({"--data-dir", (work / "signed_in").string()}), 6},
        {"offline match, user's throw awaited",
         with({"--data-dir", (work / "match").string(), "--offline-match", "4", "--seed", "7"}),
         setup.matchSettleSeconds},
    };

    std::printf(
        "bench_idle: windowed client on Xvfb %s, pinned to processor %d, %.0f s per screen\n",
        display.name().c_str(), setup.cpu, setup.seconds);
    std::printf("%-38s %10s %10s %10s  %s\n", "screen", "CPU %", "frames/s", "wakes/s", "renderer");
    bool allMeasured = true;
    for (std::size_t i = 0; i < scenarios.size(); ++i) {
        const auto figures =
            measure(setup, scenarios[i], work, display.name(), static_cast<int>(i));
        // A screen that fails is reported and skipped. The others are still measured, but the exit
        // code becomes 1.
        if (!figures) {
            std::printf("%-38s did not run, see %s\n", scenarios[i].name.c_str(), work.c_str());
            allMeasured = false;
            continue;
        }
        // The measured length is used instead of setup.seconds because a sleep can overrun. With
        // 0.25 processor seconds and 600 frames over 10 seconds, the row shows 2.50 % and 60.00
        // frames/s.
        const double wall = figures->wallSeconds;
        std::printf("%-38s %10.2f %10.2f %10.2f  %s\n", scenarios[i].name.c_str(),
                    100 * figures->cpuSeconds / wall, figures->framesShown / wall,
                    figures->wakeUps / wall, figures->renderer.c_str());
    }
    // After a failure the folder stays, because the message printed above points to the logs in
    // it.
    if (allMeasured) fs::remove_all(work);
    return allMeasured ? 0 : 1;
}
