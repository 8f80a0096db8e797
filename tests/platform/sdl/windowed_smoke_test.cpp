#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/log/log.h"
#include "platform/media/palette.h"
#include "platform/media/ui_sprites.h"
#include "platform/sdl/desktop_runner.h"
#include "platform/sdl/render_check.h"

namespace ludo::platform::sdl {
namespace {

// A virtual X display for the test when none is set: Xvfb tells its display number
// through a pipe once it is ready.
class VirtualDisplay {
public:
    VirtualDisplay() {
        if (const char* display = std::getenv("DISPLAY"); display && *display) {
            ready_ = true;
            return;
        }
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1200x1200x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        pollfd wait{fds[0], POLLIN, 0};
        char number[16] = {};
        if (pid_ > 0 && poll(&wait, 1, 20000) == 1 && read(fds[0], number, sizeof number - 1) > 0) {
            setenv("DISPLAY", (":" + std::string(number, std::strcspn(number, "\n"))).c_str(), 1);
            ready_ = true;
        }
        close(fds[0]);
    }
    ~VirtualDisplay() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        unsetenv("DISPLAY");
    }
    bool ready() const { return ready_; }

private:
    pid_t pid_ = -1;
    bool ready_ = false;
};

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
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const auto directory = testing::freshDirectory("windowed");

    MainLoop loop;
    Scene scene;
    SceneObject& background = scene.root().addChild("Background");
    background.size = {1080, 1920};
    background.picture = PictureComponent{std::string(media::sprites::kBackground)};
    SceneObject& play = scene.root().addChild("Play");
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
        framesWhileIdle = runner.framesDrawn();
        wakeUpsWhileIdle = runner.wakeUps();
    });
    // Nothing is scheduled between 0.5 s and 1.5 s: the driver must sleep, not draw.
    loop.after(1.5, [&] {
        framesWhileIdle = runner.framesDrawn() - framesWhileIdle;
        wakeUpsWhileIdle = runner.wakeUps() - wakeUpsWhileIdle;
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
    EXPECT_EQ(png.width(), runner.renderer()->transform().outputWidth());
    EXPECT_EQ(png.height(), runner.renderer()->transform().outputHeight());
    EXPECT_TRUE(testing::near(png.at(png.width() / 2 - png.width() * 80 / 540, png.height() / 2), media::palette::kGold, 60));
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace ludo::platform::sdl
