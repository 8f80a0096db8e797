/*
 * Brings SDL up, then alternates between stepping the main loop, drawing and sleeping. `start`
 * builds the renderer, input, audio and vibrator; `run` polls events, steps the loop, draws when
 * there is a window, and asks the loop and the renderer how long it may sleep. Posts to the loop
 * cut a sleep short through the wake handler: a condition variable when headless, a registered SDL
 * event with a window. With a window, frames go to a canvas texture where render targets work, and
 * `windowStale_` marks that it must be copied again.
 */
#include "platform/sdl/desktop_runner.h"

#include <SDL_image.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/log/log.h"

#ifndef LUDO_DEFAULT_ASSETS_DIR
#define LUDO_DEFAULT_ASSETS_DIR "assets"
#endif

namespace ludo::platform::sdl {

namespace {
constexpr double kFrame = 1.0 / 60.0;
// A headless wait wakes at least this often, so that a signal's quit is seen.
constexpr double kLongestHeadlessWait = 0.25;

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// SDL's OpenGL renderer on Mesa's software rasterisers (a virtual display, a machine
// without a graphics driver) spends several times what SDL's own software renderer does
// on the same 2D picture.
bool openGlWithoutGraphicsHardware(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name ||
        std::strstr(info.name, "opengl") == nullptr) {
        return false;
    }
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    // The query needs a current OpenGL context, so it can run only after the renderer has been
    // created. Fetching the function through SDL spares the program a link to an OpenGL library.
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const auto* name = getString ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
    if (!name) return false;
    return std::strstr(name, "llvmpipe") || std::strstr(name, "softpipe") ||
           std::strstr(name, "Software Rasterizer");
}

// SDL's software renderer then draws into the window's own pixels, not into a texture
// of an OpenGL renderer under them.
void drawStraightIntoTheWindow() {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

// The window's renderer: the accelerated one, unless it rasterises in software and no
// renderer was asked for by name (SDL_RENDER_DRIVER), then SDL's software renderer.
SDL_Renderer* createWindowRenderer(SDL_Window* window) {
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const bool named = asked != nullptr && *asked != '\0';
    // The hint has to be in place before the renderer is created, because SDL then picks the
    // software driver by its name.
    if (named && SDL_strcasecmp(asked, "software") == 0) drawStraightIntoTheWindow();
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer && !named && openGlWithoutGraphicsHardware(renderer)) {
        // A window can have only one renderer, so this one must go before the software renderer is
        // created below.
        SDL_DestroyRenderer(renderer);
        renderer = nullptr;
        drawStraightIntoTheWindow();
    }
    // Also reached when no accelerated renderer could be created at all.
    return renderer ? renderer : SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

bool hasFonts(const std::filesystem::path& directory) {
    // With an error code the check does not throw; a folder that cannot be read counts as one
    // without fonts.
    std::error_code ignored;
    return std::filesystem::exists(directory / "fonts" / "DejaVuSans.ttf", ignored);
}
}  // namespace

std::string findAssetsDirectory(const std::string& preferred) {
    if (!preferred.empty()) return preferred;
    // The environment variable comes after the caller's choice and before the search, and an empty
    // value counts as unset. Neither of the two is checked for fonts.
    if (const char* fromEnvironment = std::getenv("LUDO_ASSETS_DIR");
        fromEnvironment && *fromEnvironment) {
        return fromEnvironment;
    }
    if (char* base = SDL_GetBasePath()) {
        const std::filesystem::path programDirectory(base);
        // SDL allocated this string; the path above has already copied it.
        SDL_free(base);
        for (const auto& candidate :
             {programDirectory / "assets", programDirectory.parent_path() / "assets",
              programDirectory.parent_path().parent_path() / "assets"}) {
            if (hasFonts(candidate)) return candidate.string();
        }
    }
    return LUDO_DEFAULT_ASSETS_DIR;
}

DesktopRunner::DesktopRunner(MainLoop& loop, Scene& scene, DesktopOptions options)
    : loop_(loop), scene_(scene), options_(std::move(options)) {
    // A failed start leaves `renderer_` null, which is what `ok` tests, and no wake handler is
    // installed.
    if (!start()) {
        log::error("desktop start failed: " + error_);
        return;
    }
    if (options_.headless) {
        loop_.setWakeHandler([this] {
            {
                // Setting the flag under the mutex keeps a post from slipping in between the
                // waiter's test of the flag and its sleep, where the notification would be lost.
                std::lock_guard lock(wakeMutex_);
                woken_ = true;
            }
            wakeSignal_.notify_one();
        });
    } else {
        // Copied, so that the handler refers to no member of the runner. SDL allows events to be
        // pushed from other threads.
        const Uint32 type = wakeEvent_;
        loop_.setWakeHandler([type] {
            SDL_Event event{};
            event.type = type;
            SDL_PushEvent(&event);
        });
    }
}

DesktopRunner::~DesktopRunner() {
    // The headless handler captures `this`, so it is removed before any member goes.
    loop_.setWakeHandler({});
    // Everything that holds SDL objects goes before SDL itself.
    vibrator_.reset();
    audio_.reset();
    input_.reset();
    renderer_.reset();
    canvas_.reset();
    // The renderer draws into the surface or the window, so it goes before both, and after the
    // canvas texture, which belongs to it.
    sdlRenderer_.reset();
    surface_.reset();
    window_.reset();
    // The two flags limit the shutdown to what was started, since `start` may have given up
    // halfway.
    if (imageStarted_) IMG_Quit();
    if (sdlStarted_) SDL_Quit();
}

bool DesktopRunner::start() {
    // Headless starts no video system, so it needs no display.
    const Uint32 systems = options_.headless ? SDL_INIT_EVENTS : SDL_INIT_VIDEO | SDL_INIT_EVENTS;
    if (SDL_Init(systems) != 0) {
        error_ = SDL_GetError();
        return false;
    }
    sdlStarted_ = true;
    // Missing PNG support does not fail the start; it is only remembered for the destructor.
    imageStarted_ = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
    if (options_.headless) {
        const int width = options_.width > 0 ? options_.width : static_cast<int>(kCanvasWidth);
        const int height = options_.height > 0 ? options_.height : static_cast<int>(kCanvasHeight);
        surface_.reset(
            SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
        if (surface_) sdlRenderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
    } else {
        const int width = options_.width > 0 ? options_.width : 540;
        const int height = options_.height > 0 ? options_.height : 960;
        window_.reset(SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                       SDL_WINDOWPOS_CENTERED, width, height,
                                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
        if (window_) sdlRenderer_.reset(createWindowRenderer(window_.get()));
        wakeEvent_ = SDL_RegisterEvents(1);
    }
    // One test covers both branches: a surface or window that could not be created leaves the
    // renderer null too.
    if (!sdlRenderer_) {
        error_ = SDL_GetError();
        return false;
    }
    SDL_SetRenderDrawBlendMode(sdlRenderer_.get(), SDL_BLENDMODE_BLEND);
    frameLog_.setRenderer(rendererName());
    // SDL may have text input switched on from the start on desktop systems.
    SDL_StopTextInput();
    const std::string assets = findAssetsDirectory(options_.assetsDirectory);
    renderer_ = std::make_unique<SceneRenderer>(sdlRenderer_.get(), catalog_, assets + "/fonts");
    // The headless picture keeps its pixels between frames, so a frame redraws only what changed.
    renderer_->setPartialRedraws(options_.headless);
    input_ = std::make_unique<InputRouter>(scene_);
    audio_ = std::make_unique<media::MixerAudio>(!options_.headless);
    vibrator_ = std::make_unique<media::HapticVibrator>(!options_.headless);
    // Has to come after `renderer_` is built, because it hands the size to it without a null
    // check.
    updateOutputSize();
    return true;
}

std::string DesktopRunner::rendererName() const {
    SDL_RendererInfo info{};
    if (!sdlRenderer_ || SDL_GetRendererInfo(sdlRenderer_.get(), &info) != 0 || !info.name)
        return "none";
    return info.name;
}

void DesktopRunner::updateOutputSize() {
    int width = 0;
    int height = 0;
    // On failure the old size and canvas stay in use.
    if (SDL_GetRendererOutputSize(sdlRenderer_.get(), &width, &height) != 0) return;
    renderer_->setOutputSize(width, height);
    if (options_.headless) return;
    // A window's buffers lose their pixels when shown, so the picture is kept in a canvas
    // texture that frames update in part and that is copied to the window when it changed.
    canvas_.reset();
    if (SDL_RenderTargetSupported(sdlRenderer_.get()) == SDL_TRUE) {
        canvas_.reset(SDL_CreateTexture(sdlRenderer_.get(), SDL_PIXELFORMAT_ARGB8888,
                                        SDL_TEXTUREACCESS_TARGET, width, height));
    }
    // The copy to the window replaces its pixels instead of blending the canvas over what was
    // there.
    if (canvas_) SDL_SetTextureBlendMode(canvas_.get(), SDL_BLENDMODE_NONE);
    // Without a canvas nothing keeps the last picture, so each frame must be drawn whole.
    renderer_->setPartialRedraws(canvas_ != nullptr);
    windowStale_ = true;
}

void DesktopRunner::quit(int exitCode) {
    // Only records the request; `run` leaves at its next test of the flag and returns this code.
    exitCode_ = exitCode;
    quitting_ = true;
}

// Returns true when the event is worth a frame, which lets `waitFor` end its sleep; `pollEvents`
// ignores the answer.
bool DesktopRunner::handle(const SDL_Event& event) {
    if (event.type == SDL_QUIT) {
        quit(0);
        return true;
    }
    // Zero means that no wake event was registered, as when headless. The event carries no data:
    // its arrival alone ends the sleep, so that the loop gets a step.
    if (wakeEvent_ != 0 && event.type == wakeEvent_) return true;
    if (event.type == SDL_WINDOWEVENT) {
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
            event.window.event == SDL_WINDOWEVENT_RESIZED) {
            updateOutputSize();
        }
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED) {
            windowStale_ = true;
            // With a canvas a fresh copy is enough; without one the scene itself has to be drawn
            // again.
            if (!canvas_) renderer_->invalidate();
        }
        return event.window.event == SDL_WINDOWEVENT_EXPOSED ||
               event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED;
    }
    if (!window_) return false;
    int windowWidth = 1;
    int windowHeight = 1;
    SDL_GetWindowSize(window_.get(), &windowWidth, &windowHeight);
    const CanvasTransform& transform = renderer_->transform();
    // On a high-density display a window 540 points wide may have 1080 pixels of output, which
    // gives a factor of 2.
    const Vec2 pixelsPerPoint{
        static_cast<float>(transform.outputWidth()) / static_cast<float>(std::max(1, windowWidth)),
        static_cast<float>(transform.outputHeight()) /
            static_cast<float>(std::max(1, windowHeight))};
    return input_->handle(event, transform, pixelsPerPoint);
}

void DesktopRunner::pollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event);
}

void DesktopRunner::waitFor(double seconds, bool wakeOnInput) {
    const auto start = Clock::now();
    // Headless ignores `wakeOnInput` and may return before `seconds` have passed; `run` simply
    // goes round again.
    if (options_.headless) {
        std::unique_lock lock(wakeMutex_);
        const double limit =
            seconds < 0 ? kLongestHeadlessWait : std::min(seconds, kLongestHeadlessWait);
        // A post made before this wait has already set the flag, so the wait returns at once.
        wakeSignal_.wait_for(lock, std::chrono::duration<double>(limit), [this] { return woken_; });
        woken_ = false;
        return;
    }
    while (!quitting_) {
        int timeout = -1;
        if (seconds >= 0) {
            // Worked out anew after each event, so a stream of events does not stretch the wait.
            const double left = seconds - secondsSince(start);
            if (left <= 0) return;
            // Rounded up and at least 1, because a timeout of 0 would spin: 16.2 ms left waits 17.
            timeout = std::max(1, static_cast<int>(std::ceil(left * 1000)));
        }
        SDL_Event event;
        const int got = timeout < 0 ? SDL_WaitEvent(&event) : SDL_WaitEventTimeout(&event, timeout);
        // Events are handled even when they may not end the wait, so input that arrives between
        // frames is in place for the next one.
        if (got && handle(event) && wakeOnInput) return;
    }
}

bool DesktopRunner::drawFrame() {
    // A null canvas selects the default target, which is the window or the headless surface.
    SDL_SetRenderTarget(sdlRenderer_.get(), canvas_.get());
    const bool changed = renderer_->drawChanges(scene_, loop_.realtime());
    SDL_SetRenderTarget(sdlRenderer_.get(), nullptr);
    // An unchanged picture is still shown when the window has lost its copy of the canvas.
    if (!changed && !(canvas_ && windowStale_)) return false;
    if (canvas_) SDL_RenderCopy(sdlRenderer_.get(), canvas_.get(), nullptr, nullptr);
    windowStale_ = false;
    SDL_RenderPresent(sdlRenderer_.get());
    ++framesDrawn_;
    frameLog_.frameShown();
    return true;
}

int DesktopRunner::run() {
    if (!ok()) return 1;
    auto lastStep = Clock::now();
    while (!quitting_) {
        const auto frameStart = Clock::now();
        ++wakeUps_;
        frameLog_.wokeUp();
        pollEvents();
        if (quitting_) break;
        // Fast-forward pauses while the network is busy: the loop then gets the real time elapsed,
        // so that virtual time does not run ahead of a reply.
        const bool fast = options_.headless && options_.fastForward &&
                          !(options_.networkBusy && options_.networkBusy());
        const double elapsed = secondsSince(lastStep);
        lastStep = Clock::now();
        loop_.step(fast ? kFrame : elapsed);
        if (quitting_) break;
        // Headless frames are not drawn here; `drawFrame` and `saveScreenshot` draw them on
        // demand.
        if (!options_.headless) {
            input_->followFocus();
            drawFrame();
        }

        const std::optional<double> due = loop_.nextDueIn();
        if (fast) {
            // Virtual time: go straight on to the next frame while anything is scheduled;
            // with nothing at all to do, sleep until something is posted.
            if (!due) waitFor(-1, true);
            continue;
        }
        // If this pass has already taken 5 ms, about 11.7 ms of the frame remain; a pass longer
        // than a frame leaves 0.
        const double untilNextFrame = std::max(0.0, kFrame - secondsSince(frameStart));
        if (due && *due <= 0) {
            // Input does not cut this wait short, so a burst of mouse moves cannot raise the frame
            // rate.
            waitFor(untilNextFrame, false);  // animating: one frame at a time
            continue;
        }
        std::optional<double> sleep = due;
        if (!options_.headless) {
            // The renderer may have a visible change of its own coming before the loop's next
            // timer; the earlier of the two sets the sleep.
            if (const auto blink = renderer_->nextChangeIn(scene_, loop_.realtime())) {
                sleep = sleep ? std::min(*sleep, *blink) : *blink;
            }
        }
        // A timer due in 2 ms with 11 ms of the frame left sleeps the 11, which holds timers to
        // the frame rate. With nothing due, the wait has no limit of its own.
        waitFor(sleep ? std::max(*sleep, untilNextFrame) : -1, true);
    }
    return exitCode_;
}

bool DesktopRunner::saveScreenshot(const std::string& file) {
    if (!ok()) return false;
    std::filesystem::path path(file);
    if (path.is_relative() && !options_.screenshotDirectory.empty())
        path = options_.screenshotDirectory / path;
    std::error_code ignored;
    // A folder that cannot be created is not reported here; saving the PNG then fails below.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ignored);

    SDL_SetRenderTarget(sdlRenderer_.get(), canvas_.get());
    renderer_->draw(scene_, loop_.realtime());
    // Must be read before the target is reset, since `capture` reads whichever target is current.
    const SdlPtr<SDL_Surface> shot = capture();
    SDL_SetRenderTarget(sdlRenderer_.get(), nullptr);
    // The canvas may now hold a newer picture than the window, and the next `drawFrame` could find
    // nothing changed; the flag makes it copy the canvas anyway.
    windowStale_ = true;
    if (!shot) {
        log::error(std::string("screenshot not read: ") + SDL_GetError());
        return false;
    }
    if (IMG_SavePNG(shot.get(), path.string().c_str()) != 0) {
        log::error("screenshot not written: " + path.string());
        return false;
    }
    return true;
}

SdlPtr<SDL_Surface> DesktopRunner::capture() {
    if (!ok()) return nullptr;
    const CanvasTransform& transform = renderer_->transform();
    SdlPtr<SDL_Surface> shot(SDL_CreateRGBSurfaceWithFormat(
        0, transform.outputWidth(), transform.outputHeight(), 32, SDL_PIXELFORMAT_RGBA32));
    if (!shot || SDL_RenderReadPixels(sdlRenderer_.get(), nullptr, SDL_PIXELFORMAT_RGBA32,
                                      shot->pixels, shot->pitch) != 0) {
        return nullptr;
    }
    return shot;
}

bool DesktopRunner::matchesWholeRedraw() {
    // Taken first, because the whole redraw below overwrites these pixels.
    const SdlPtr<SDL_Surface> kept = capture();
    if (!kept) return false;
    renderer_->draw(scene_, loop_.realtime());
    const SdlPtr<SDL_Surface> whole = capture();
    // Equal pitch stands for equal width, as both pictures use the same 32-bit format.
    if (!whole || kept->h != whole->h || kept->pitch != whole->pitch) return false;
    const auto bytes = static_cast<std::size_t>(kept->pitch) * static_cast<std::size_t>(kept->h);
    return std::memcmp(kept->pixels, whole->pixels, bytes) == 0;
}

}  // namespace ludo::platform::sdl
