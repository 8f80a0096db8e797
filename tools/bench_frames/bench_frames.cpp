// Frame benchmark: a 4-player offline match played by itself (the user's seat by
// autoplay taps, the others by the computer) drawn headless with SDL's software
// renderer. Reports the time to the first drawn frame, the mean time of a frame (one
// 1/60 s step of the loop plus drawing what changed), how many frames were shown and how
// many of those redrew only a part of the picture, and the peak resident memory. With
// --verify it compares the picture, every N frames, pixel for pixel with a whole redraw.

#include <sys/resource.h>

#include <CLI/CLI.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "app/controller/global_game_manager.h"
#include "core/match/dice_script.h"
#include "core/match/in_game_manager.h"
#include "core/match/match_board_template.h"
#include "core/match/player_script.h"
#include "core/match/token_script.h"
#include "core/rules/seeded_random.h"
#include "platform/log/log.h"
#include "platform/loop/main_loop.h"
#include "platform/scene/scene.h"
#include "platform/sdl/desktop_runner.h"
#include "platform/store/memory_key_value_store.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace ludo;

double millisecondsSince(Clock::time_point since) {
    return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

// Plays the user's seat as a person would: taps the dice when it may be thrown, then the
// first token marked as movable when there is a choice.
void autoplay(platform::Scene& scene, core::InGameManager& manager) {
    core::PlayerScript* seat = manager.currentPlayer;
    if (!seat || manager.isGameEnded || seat->seatIndex != 0) return;
    if (seat->dice->isDiceRollAvailable && seat->dice->object().activeInHierarchy()) {
        scene.tap(seat->dice->object().worldPosition());
        return;
    }
    if (seat->AnyTokenMoving()) return;
    for (core::TokenScript* token : seat->tokens) {
        if (token->canMoveThisToken) {
            scene.tap(token->object().worldPosition());
            return;
        }
    }
}

double share(std::size_t part, std::size_t whole) {
    return whole == 0 ? 0 : 100.0 * static_cast<double>(part) / static_cast<double>(whole);
}

}  // namespace

int main(int argc, char** argv) {
    const auto started = Clock::now();
    CLI::App cli("Frame benchmark: headless software rendering of a self-playing offline match");
    int frames = 1800;
    int players = 4;
    std::string screenshot;
    int verifyEvery = 0;
    cli.add_option("--frames", frames, "frames to run after the first")->check(CLI::PositiveNumber);
    cli.add_option("--players", players, "players in the match")->check(CLI::Range(2, 4));
    cli.add_option("--screenshot", screenshot, "write the last frame to this PNG");
    cli.add_option("--verify", verifyEvery, "every N frames, compare the picture with a whole redraw")
        ->check(CLI::PositiveNumber);
    CLI11_PARSE(cli, argc, argv);
    log::setLevel(log::Level::Error);

    platform::MainLoop loop;
    platform::Scene scene;
    platform::MemoryKeyValueStore store;
    app::GlobalGameManager gameManager(scene, store);
    gameManager.playerPersonalDetails.userId = "me";
    gameManager.matchDetails.gameMode = app::GameMode::OFFLINE;
    gameManager.matchDetails.numberOfPlayers = players;
    gameManager.matchDetails.userChoosenColor = app::BoardColors::GREEN;
    gameManager._gametype_play = app::Gametype::Classic;

    platform::sdl::DesktopOptions options;
    options.headless = true;
    platform::sdl::DesktopRunner runner(loop, scene, options);
    if (!runner.ok()) {
        std::fprintf(stderr, "bench_frames: %s\n", runner.error().c_str());
        return 1;
    }
    core::rules::SeededRandom random(2024);
    core::MatchServices services;
    services.random = &random;
    bool finished = false;
    services.hooks.showWinnerScreen = [&finished](const std::vector<std::string>&) { finished = true; };
    core::InGameManager& manager = core::BuildMatchBoard(scene.root(), scene, gameManager, std::move(services));
    runner.drawFrame();
    const double firstFrame = millisecondsSince(started);

    std::vector<double> frameTimes;
    frameTimes.reserve(static_cast<std::size_t>(frames));
    double drawing = 0;
    std::size_t shown = 0;
    std::size_t partial = 0;
    std::size_t compared = 0;
    std::size_t differing = 0;
    for (int i = 0; i < frames && !finished; ++i) {
        const auto frameStart = Clock::now();
        loop.step(1.0 / 60.0);
        autoplay(scene, manager);
        const auto drawStart = Clock::now();
        if (runner.drawFrame()) {
            ++shown;
            if (runner.renderer()->lastFrameWasPartial()) ++partial;
        }
        drawing += millisecondsSince(drawStart);
        frameTimes.push_back(millisecondsSince(frameStart));
        if (verifyEvery > 0 && i % verifyEvery == 0) {
            ++compared;
            if (!runner.matchesWholeRedraw()) ++differing;
        }
    }
    if (!screenshot.empty()) runner.saveScreenshot(screenshot);

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::vector<double> sorted = frameTimes;
    std::sort(sorted.begin(), sorted.end());
    double total = 0;
    for (double t : frameTimes) total += t;
    const double count = static_cast<double>(std::max<std::size_t>(1, frameTimes.size()));
    const double p95 = sorted.empty() ? 0 : sorted[static_cast<std::size_t>(0.95 * (sorted.size() - 1))];
    std::printf("bench_frames: %d-player offline match, autoplay, headless software renderer 1080x1920\n", players);
    std::printf("time to first frame: %.1f ms\n", firstFrame);
    std::printf("mean frame time: %.2f ms (drawing %.2f ms, 95th percentile %.2f ms) over %zu frames%s\n", total / count,
                drawing / count, p95, frameTimes.size(), finished ? " (the match ended)" : "");
    std::printf("frames shown: %zu of %zu (%.1f %% unchanged, not drawn); %.1f %% of those shown redrew only a part\n",
                shown, frameTimes.size(), share(frameTimes.size() - shown, frameTimes.size()), share(partial, shown));
    if (verifyEvery > 0) {
        std::printf("verify: %zu frames compared with a whole redraw, %zu differ\n", compared, differing);
    }
    std::printf("peak resident memory: %.1f MiB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
    return differing == 0 ? 0 : 1;
}
