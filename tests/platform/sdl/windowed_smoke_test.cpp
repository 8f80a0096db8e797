/*
 * Runs the desktop driver once against an X display, with a scene of a background and one button.
 * Timers on the main loop supply the whole script: a click, a first reading of the driver's
 * counters, then a second reading, a screenshot and a quit event. The checks after the run cover
 * the click, the idle behaviour and the saved picture. The display has to be ready before the
 * runner is built, so it is set up first and the test is skipped without one.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/log/log.h"
#include "platform/media/palette.h"
#include "platform/media/ui_sprites.h"
#include "platform/sdl/desktop_runner.h"
#include "platform/sdl/render_check.h"
#include "support/xvfb_display.h"

namespace ludo::platform::sdl {
namespace {

// The X display for the test: the one set, else an Xvfb of the test's own.
class VirtualDisplay {
  public:
    VirtualDisplay() {
        // A DISPLAY that is set but empty counts as not set.
        if (const char* display = std::getenv("DISPLAY"); display && *display) {
            ready_ = true;
            return;
        }
        xvfb_ = std::make_unique<test::XvfbDisplay>();
        // Leaves the object not ready and the environment untouched, which makes the test skip
        // itself.
        if (!xvfb_->ready()) return;
        setenv("DISPLAY", xvfb_->name().c_str(), 1);
        ready_ = true;
    }
    ~VirtualDisplay() {
        // The variable is removed only if this object set it. The member holding the server is
        // destroyed after this body, so DISPLAY stops naming the server before the server object
        // goes.
        if (xvfb_ && ready_) unsetenv("DISPLAY");
    }
    bool ready() const { return ready_; }

  private:
    std::unique_ptr<test::XvfbDisplay> xvfb_;
    bool ready_ = false;
};

// Queues a left press and release at the same point, in window coordinates. SDL copies the event
// into its queue, so the local variable may go out of scope.
void pushClick(int x, int y) {
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event event{};
        event.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.x = x;
        event.button.y = y;
        SDL_PushEvent(&event);
    }
}

TEST(WindowedRun, OpensAWindowDrawsTakesAClickAndQuits) {
    log::setLevel(log::Level::Error);
    const VirtualDisplay display;
    if (!display.ready()) GTEST_SKIP() << "no X display and no Xvfb";
    // SDL's dummy driver needs no sound device, so the test can run on a machine without one. It
    // is set before the runner exists and removed at the end.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const auto directory = testing::freshDirectory("windowed");

    MainLoop loop;
    Scene scene;
    SceneObject& background = scene.root().addChild("Background");
    background.size = {1080, 1920};
    background.picture = PictureComponent{std::string(media::sprites::kBackground)};
    SceneObject& play = scene.root().addChild("Play");
    // Scene units: in a 1080 wide scene shown 540 wide, this button covers 210 by 65 window
    // pixels.
    play.size = {420, 130};
    play.picture = PictureComponent{std::string(media::sprites::kButtonPrimary)};
    play.text = TextComponent{"Play", media::palette::kGoldText, true, 48};
    int clicks = 0;
    play.button = ButtonComponent{"play", [&] { ++clicks; }};

    DesktopOptions options;
    options.width = 540;
    options.height = 960;
    options.assetsDirectory = LUDO_SOURCE_ROOT "/assets";
    options.screenshotDirectory = directory.string();
    DesktopRunner runner(loop, scene, options);
    ASSERT_TRUE(runner.ok()) << runner.error();

    std::uint64_t framesWhileIdle = 0;
    std::uint64_t wakeUpsWhileIdle = 0;
    bool shot = false;
    loop.after(0.2, [] { pushClick(270, 480); });  // the button, in the middle of the window
    loop.after(0.5, [&] {
        // First reading of the counters, taken after the click at 0.2 s has had time to be
        // handled. The timer at 1.5 s replaces both values with the difference.
        framesWhileIdle = runner.framesDrawn();
        wakeUpsWhileIdle = runner.wakeUps();
    });
    // Nothing is scheduled between 0.5 s and 1.5 s: the driver must sleep, not draw.
    loop.after(1.5, [&] {
        framesWhileIdle = runner.framesDrawn() - framesWhileIdle;
        wakeUpsWhileIdle = runner.wakeUps() - wakeUpsWhileIdle;
        // The screenshot is taken before the quit event is queued, while the runner is still
        // running.
        shot = runner.saveScreenshot("window.png");
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    });
    EXPECT_EQ(runner.run(), 0);
    EXPECT_EQ(clicks, 1);
    EXPECT_GE(runner.framesDrawn(), 1u);
    EXPECT_EQ(framesWhileIdle, 0u) << "an unchanged scene is not drawn again";
    EXPECT_LE(wakeUpsWhileIdle, 2u) << "the loop sleeps until the next timer is due";
    ASSERT_TRUE(shot);
    const testing::PngPixels png(directory / "window.png");
    // Compared with the renderer's own output size rather than 540 by 960, since the output may
    // have another pixel density than the window.
    EXPECT_EQ(png.width(), runner.renderer()->transform().outputWidth());
    EXPECT_EQ(png.height(), runner.renderer()->transform().outputHeight());
    // Samples left of the centre, scaled to the real width. At 540 pixels, x = 270 - 80 = 190,
    // which is 25 pixels inside the left edge of a centred button (165 to 375).
    EXPECT_TRUE(testing::near(png.at(png.width() / 2 - png.width() * 80 / 540, png.height() / 2),
                              media::palette::kGold, 60));
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace ludo::platform::sdl
