// Frame benchmark: a 4-player offline match played by itself (the user's seat by
// autoplay taps, the others by the computer) drawn headless with SDL's software
// renderer, then the same match in a 1080 x 1920 window of SDL's offscreen video driver
// with its GPU-style renderer (OpenGL) when one is there. Reports the time to the first
// drawn frame, the mean time of a frame (one 1/60 s step of the loop plus drawing what
// changed), how many frames were shown and how many of those redrew only a part of the
// picture, and the peak resident memory. With --verify it compares the headless picture,
// every N frames, pixel for pixel with a whole redraw.

#include <SDL.h>
#include <sys/resource.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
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

struct Settings {
    int frames = 1800;
    int players = 4;
    std::string screenshot;
    int verifyEvery = 0;
};

struct Figures {
    std::string renderer;
    double firstFrameMs = 0;
    std::vector<double> frameTimes;
    double drawingMs = 0;
    std::size_t shown = 0;
    std::size_t partial = 0;
    std::size_t compared = 0;
    std::size_t differing = 0;
    bool finished = false;
};

double share(std::size_t part, std::size_t whole) {
    return whole == 0 ? 0 : 100.0 * static_cast<double>(part) / static_cast<double>(whole);
}

// Plays the match to its end or `settings.frames`, headless or in a window.
std::optional<Figures> playMatch(const Settings& settings, bool windowed) {
    const auto started = Clock::now();
    platform::MainLoop loop;
    platform::Scene scene;
    platform::MemoryKeyValueStore store;
    app::GlobalGameManager gameManager(scene, store);
    gameManager.playerPersonalDetails.userId = "me";
    gameManager.matchDetails.gameMode = app::GameMode::OFFLINE;
    gameManager.matchDetails.numberOfPlayers = settings.players;
    gameManager.matchDetails.userChoosenColor = app::BoardColors::GREEN;
    gameManager._gametype_play = app::Gametype::Classic;

    platform::sdl::DesktopOptions options;
    options.headless = !windowed;
    if (windowed) {
        options.width = static_cast<int>(platform::kCanvasWidth);
        options.height = static_cast<int>(platform::kCanvasHeight);
    }
    platform::sdl::DesktopRunner runner(loop, scene, options);
    if (!runner.ok()) {
        std::fprintf(stderr, "bench_frames: %s\n", runner.error().c_str());
        return std::nullopt;
    }
    Figures figures;
    figures.renderer = runner.rendererName();
    core::rules::SeededRandom random(2024);
    core::MatchServices services;
    services.random = &random;
    services.hooks.showWinnerScreen = [&figures](const std::vector<std::string>&) {
        figures.finished = true;
    };
    core::InGameManager& manager =
        core::BuildMatchBoard(scene.root(), scene, gameManager, std::move(services));
    runner.drawFrame();
    figures.firstFrameMs = millisecondsSince(started);

    figures.frameTimes.reserve(static_cast<std::size_t>(settings.frames));
    for (int i = 0; i < settings.frames && !figures.finished; ++i) {
        const auto frameStart = Clock::now();
        loop.step(1.0 / 60.0);
        autoplay(scene, manager);
        const auto drawStart = Clock::now();
        if (runner.drawFrame()) {
            ++figures.shown;
            if (runner.renderer()->lastFrameWasPartial()) ++figures.partial;
        }
        figures.drawingMs += millisecondsSince(drawStart);
        figures.frameTimes.push_back(millisecondsSince(frameStart));
        if (!windowed && settings.verifyEvery > 0 && i % settings.verifyEvery == 0) {
            ++figures.compared;
            if (!runner.matchesWholeRedraw()) ++figures.differing;
        }
    }
    if (!windowed && !settings.screenshot.empty()) runner.saveScreenshot(settings.screenshot);
    return figures;
}

void report(const Figures& figures, const char* title) {
    std::vector<double> sorted = figures.frameTimes;
    std::sort(sorted.begin(), sorted.end());
    double total = 0;
    for (double t : sorted) total += t;
    const std::size_t frames = sorted.size();
    const double count = static_cast<double>(std::max<std::size_t>(1, frames));
    const double p95 =
        sorted.empty() ? 0
                       : sorted[static_cast<std::size_t>(0.95 * static_cast<double>(frames - 1))];
    std::printf("%s (%s)\n", title, figures.renderer.c_str());
    std::printf("  time to first frame: %.1f ms\n", figures.firstFrameMs);
    std::printf(
        "  mean frame time: %.2f ms (drawing %.2f ms, 95th percentile %.2f ms) over %zu frames%s\n",
        total / count, figures.drawingMs / count, p95, frames,
        figures.finished ? " (the match ended)" : "");
    std::printf(
        "  frames shown: %zu of %zu (%.1f %% unchanged, not drawn); %.1f %% of those shown redrew "
        "only a part\n",
        figures.shown, frames, share(frames - figures.shown, frames),
        share(figures.partial, figures.shown));
    std::printf("  mean drawing of a frame shown: %.2f ms\n",
                figures.drawingMs / static_cast<double>(std::max<std::size_t>(1, figures.shown)));
    if (figures.compared > 0) {
        std::printf("  verify: %zu frames compared with a whole redraw, %zu differ\n",
                    figures.compared, figures.differing);
    }
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli(
        "Frame benchmark: a self-playing offline match, headless software and GPU-style rendering");
    Settings settings;
    bool gpu = true;
    cli.add_option("--frames", settings.frames, "frames to run after the first")
        ->check(CLI::PositiveNumber);
    cli.add_option("--players", settings.players, "players in the match")->check(CLI::Range(2, 4));
    cli.add_option("--screenshot", settings.screenshot,
                   "write the last headless frame to this PNG");
    cli.add_option("--verify", settings.verifyEvery,
                   "every N frames, compare the picture with a whole redraw")
        ->check(CLI::PositiveNumber);
    cli.add_flag("!--no-gpu", gpu, "skip the match drawn by the GPU-style renderer");
    CLI11_PARSE(cli, argc, argv);
    log::setLevel(log::Level::Error);

    std::printf("bench_frames: %d-player offline match, autoplay, 1080x1920\n", settings.players);
    const auto software = playMatch(settings, false);
    if (!software) return 1;
    report(*software, "headless, SDL's software renderer");
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("  peak resident memory: %.1f MiB\n",
                static_cast<double>(usage.ru_maxrss) / 1024.0);

    if (gpu) {
        // A window of the offscreen video driver needs no display; a set SDL_VIDEODRIVER wins.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        // Asked for by name, so that the client keeps it even on a software rasteriser.
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
        const auto accelerated = playMatch(settings, true);
        if (accelerated && accelerated->renderer != "software") {
            report(*accelerated, "offscreen window, GPU-style renderer");
        } else {
            std::printf("no GPU-style renderer available\n");
        }
    }
    return software->differing == 0 ? 0 : 1;
}
