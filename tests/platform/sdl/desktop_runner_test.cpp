/*
 * Runs DesktopRunner without a window and checks its clock, its wake-up by another thread and its
 * drawing of raw bitmaps. The timing tests put work on a MainLoop, enter run() and use the exit
 * code handed to quit() to tell which task ended the run. The bitmap test does not enter run(); it
 * saves screenshots and samples pixels of the PNG files. The loop and the scene are built before
 * the runner that takes them, and helper threads are joined before these objects go out of scope.
 */
#include "platform/sdl/desktop_runner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "platform/log/log.h"
#include "platform/media/ui_sprites.h"
#include "platform/sdl/render_check.h"

namespace ludo::platform::sdl {
namespace {

DesktopOptions fastHeadless() {
    DesktopOptions options;
    options.headless = true;
    // Without this, the 600 s timer below would take ten real minutes.
    options.fastForward = true;
    options.assetsDirectory = LUDO_SOURCE_ROOT "/assets";
    return options;
}

TEST(DesktopRunner, HeadlessVirtualTimeRunsAheadAndTheRunEndsWithItsExitCode) {
    log::setLevel(log::Level::Error);
    MainLoop loop;
    Scene scene;
    DesktopRunner runner(loop, scene, fastHeadless());
    ASSERT_TRUE(runner.ok()) << runner.error();
    int ticks = 0;
    loop.every(1, [&] { ++ticks; });
    loop.after(600, [&] { runner.quit(3); });  // ten minutes of virtual time
    EXPECT_EQ(runner.run(), 3);
    EXPECT_NEAR(loop.realtime(), 600, 0.02);
    // The 600th tick falls due at the same moment as the quit, and the count demands that it still
    // runs.
    EXPECT_EQ(ticks, 600);
}

TEST(DesktopRunner, WorkPostedFromAnotherThreadWakesAnIdleHeadlessRun) {
    log::setLevel(log::Level::Error);
    MainLoop loop;
    Scene scene;
    DesktopRunner runner(loop, scene, fastHeadless());
    ASSERT_TRUE(runner.ok()) << runner.error();
    // Started only after the assertion above: returning early with an unjoined std::thread would
    // terminate the whole program.
    std::thread network([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        loop.post([&] { runner.quit(5); });
    });
    EXPECT_EQ(runner.run(), 5);
    network.join();
}

TEST(DesktopRunner, WhileTheNetworkIsBusyHeadlessFramesKeepRealPace) {
    log::setLevel(log::Level::Error);
    MainLoop loop;
    Scene scene;
    DesktopOptions options = fastHeadless();
    bool busy = true;
    options.networkBusy = [&] { return busy; };
    DesktopRunner runner(loop, scene, options);
    ASSERT_TRUE(runner.ok()) << runner.error();
    const auto start = std::chrono::steady_clock::now();
    // A reply arrives after 50 ms of real time; until then virtual time may not race ahead.
    std::thread network([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        loop.post([&] {
            // Cleared inside the posted task, not on the network thread, so the flag and the quit
            // change together.
            busy = false;
            runner.quit(0);
        });
    });
    // If virtual time ran ahead during the 50 ms wait, this timer would come due first and run()
    // would return 9.
    loop.after(30, [&] { runner.quit(9); });
    EXPECT_EQ(runner.run(), 0) << "the 30 s timer fired before the network answered";
    network.join();
    const double elapsed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LE(loop.realtime(), elapsed + 0.1);
}

TEST(DesktopRunner, BitmapsOfBothFormatsAreDrawnAndABrokenOneIsSkipped) {
    log::setLevel(log::Level::Error);
    const auto directory = testing::freshDirectory("bitmaps");
    MainLoop loop;
    Scene scene;
    auto rgba = std::make_shared<Bitmap>();
    rgba->width = 2;
    rgba->height = 2;
    rgba->pixels = {255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255};
    auto rgb565 = std::make_shared<Bitmap>();
    rgb565->width = 2;
    rgb565->height = 1;
    rgb565->format = Bitmap::Format::RGB565;
    rgb565->pixels = {0xE0, 0x07, 0xE0, 0x07};  // pure green, little-endian
    auto broken = std::make_shared<Bitmap>();
    broken->width = 100;
    broken->height = 100;
    // 100 × 100 pixels at four bytes each need 40000 bytes; three are given.
    broken->pixels = {1, 2, 3};
    int i = 0;
    for (const auto& bitmap : {rgba, rgb565, broken}) {
        SceneObject& picture = scene.root().addChild("Picture" + std::to_string(i));
        // x runs -300, 0, 300, which lands on pixel columns 240, 540 and 840. The counter steps
        // here, after the name has used it.
        picture.position = {-300.0f + 300.0f * static_cast<float>(i++), 0};
        picture.size = {200, 200};
        picture.picture = PictureComponent{};
        picture.picture->bitmap = bitmap;
    }
    DesktopOptions options = fastHeadless();
    options.screenshotDirectory = directory.string();
    DesktopRunner runner(loop, scene, options);
    ASSERT_TRUE(runner.ok()) << runner.error();
    ASSERT_TRUE(runner.saveScreenshot("bitmaps.png"));
    const testing::PngPixels png(directory / "bitmaps.png");
    EXPECT_TRUE(testing::near(png.at(240, 960), {255, 0, 0, 255}, 4));
    EXPECT_TRUE(testing::near(png.at(540, 960), {0, 255, 0, 255}, 8));
    // A bitmap whose pixels do not match its size shows the grey placeholder.
    const Color placeholder = png.at(840, 960);
    EXPECT_FALSE(testing::near(placeholder, Color::hex(0x0B1E3F), 20));
    EXPECT_LE(std::max({placeholder.r, placeholder.g, placeholder.b}) -
                  std::min({placeholder.r, placeholder.g, placeholder.b}),
              40);
    // The same bitmap object is uploaded once; a dead one's texture is let go.
    EXPECT_TRUE(runner.saveScreenshot("again.png"));
    // The list the loop ran over is gone, so the picture and the local pointer are the two owners
    // left in this test; both must be dropped for the bitmap to die.
    scene.root().find("Picture0")->picture->bitmap.reset();
    rgba.reset();
    EXPECT_TRUE(runner.saveScreenshot("after.png"));
    const testing::PngPixels after(directory / "after.png");
    EXPECT_TRUE(testing::near(after.at(240, 960), Color::hex(0x0B1E3F), 4));
}

}  // namespace
}  // namespace ludo::platform::sdl
