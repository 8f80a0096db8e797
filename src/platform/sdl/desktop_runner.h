#pragma once

#include <SDL.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

#include "platform/loop/main_loop.h"
#include "platform/media/art_catalog.h"
#include "platform/media/haptic_vibrator.h"
#include "platform/media/mixer_audio.h"
#include "platform/scene/scene.h"
#include "platform/sdl/desktop_options.h"
#include "platform/sdl/frame_log.h"
#include "platform/sdl/input_router.h"
#include "platform/sdl/scene_renderer.h"
#include "platform/sdl/sdl_deleter.h"

namespace ludo::platform::sdl {

// The desktop driver: owns SDL, the window (or the headless picture), the renderer, the
// input, the audio output and the vibrator, and runs the main loop in real time. Between
// frames it sleeps in SDL's event wait until input arrives, something is posted to the
// loop or the loop's next timer falls due, so an idle client uses no processor time.
class DesktopRunner {
  public:
    DesktopRunner(MainLoop& loop, Scene& scene, DesktopOptions options);
    ~DesktopRunner();
    DesktopRunner(const DesktopRunner&) = delete;
    DesktopRunner& operator=(const DesktopRunner&) = delete;

    // SDL, the window and the renderer are up; otherwise `error()` says why and `run`
    // returns 1 at once.
    bool ok() const { return renderer_ != nullptr; }
    const std::string& error() const { return error_; }

    // Runs until the window is closed or `quit` is called; returns the exit code.
    int run();
    void quit(int exitCode);

    // Draws the scene as it is now and writes it as a PNG (a relative name goes to the
    // screenshot directory). False when it could not be written.
    bool saveScreenshot(const std::string& file);
    // The pixels of the render target as they are now, without drawing; nothing when they
    // cannot be read.
    SdlPtr<SDL_Surface> capture();
    // Headless: the picture the frames so far left is, pixel for pixel, the scene drawn
    // afresh as a whole (which it then is). For tests and the frame benchmark.
    bool matchesWholeRedraw();

    // Draws what changed in the scene and shows it (headless: into the picture in
    // memory); false, with nothing shown, when the picture is the same as the last one.
    bool drawFrame();

    media::AudioOutput& audio() { return *audio_; }
    media::Vibrator& vibrator() { return *vibrator_; }
    SceneRenderer* renderer() { return renderer_.get(); }
    const DesktopOptions& options() const { return options_; }
    // SDL's name of the renderer in use ("software", "opengl", ...).
    std::string rendererName() const;
    // Frames shown so far and times the loop woke from a wait, for tests and benchmarks.
    std::uint64_t framesDrawn() const { return framesDrawn_; }
    std::uint64_t wakeUps() const { return wakeUps_; }

  private:
    bool start();
    void updateOutputSize();
    bool handle(const SDL_Event& event);
    void pollEvents();
    // Sleeps until `seconds` have passed or, when `wakeOnInput`, something worth a frame
    // happens. A negative time waits with no limit.
    void waitFor(double seconds, bool wakeOnInput);

    MainLoop& loop_;
    Scene& scene_;
    DesktopOptions options_;
    std::string error_;
    bool sdlStarted_ = false;
    bool imageStarted_ = false;
    Uint32 wakeEvent_ = 0;

    SdlPtr<SDL_Window> window_;
    SdlPtr<SDL_Surface> surface_;
    SdlPtr<SDL_Renderer> sdlRenderer_;
    SdlPtr<SDL_Texture> canvas_;  // a window's picture between frames
    bool windowStale_ = true;     // the window does not show the canvas
    media::ArtCatalog catalog_;
    std::unique_ptr<SceneRenderer> renderer_;
    std::unique_ptr<InputRouter> input_;
    std::unique_ptr<media::MixerAudio> audio_;
    std::unique_ptr<media::HapticVibrator> vibrator_;

    bool quitting_ = false;
    int exitCode_ = 0;
    std::uint64_t framesDrawn_ = 0;
    std::uint64_t wakeUps_ = 0;
    FrameLog frameLog_;

    // Headless runs have no event source to sleep in; posts wake this instead.
    std::mutex wakeMutex_;
    std::condition_variable wakeSignal_;
    bool woken_ = false;
};

// The folder with fonts/: `preferred` when given, else beside the program, else the
// source tree's assets.
std::string findAssetsDirectory(const std::string& preferred);

}  // namespace ludo::platform::sdl
