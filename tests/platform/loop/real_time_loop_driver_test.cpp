/*
 * Runs a `MainLoop` against the steady clock through `RealTimeLoopDriver`, whose `runUntil` drives
 * the loop until a condition holds or a limit passes. The tests check what has to end its sleep: a
 * post from another thread, a due timer, a frame hook, or the limit itself.
 */
#include "platform/loop/real_time_loop_driver.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace ludo::platform {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

TEST(RealTimeLoopDriver, WakesWhenWorkIsPostedFromAnotherThread) {
    MainLoop loop;
    RealTimeLoopDriver driver(loop);
    bool ran = false;
    const auto started = Clock::now();
    std::thread network([poster = driver.poster(), &ran] {
        // The pause makes it likely that the driver is already asleep when the post arrives, which
        // is the case under test.
        std::this_thread::sleep_for(30ms);
        poster([&ran] { ran = true; });
    });
    EXPECT_TRUE(driver.runUntil([&] { return ran; }, 5s));
    network.join();
    // Far below the 5 s limit, so a driver that merely slept until its limit would fail here.
    EXPECT_LT(Clock::now() - started, 2s);
}

TEST(RealTimeLoopDriver, WakesWhenATimerFallsDueAndStepsByTheRealTimeThatPassed) {
    MainLoop loop;
    RealTimeLoopDriver driver(loop);
    double firedAt = -1;
    loop.after(0.05, [&] { firedAt = loop.realtime(); });
    const auto started = Clock::now();
    EXPECT_TRUE(driver.runUntil([&] { return firedAt >= 0; }, 5s));
    EXPECT_LT(Clock::now() - started, 2s);
    EXPECT_GE(firedAt, 0.05);
}

TEST(RealTimeLoopDriver, KeepsRunningFramesWhileSomethingWantsEveryFrame) {
    MainLoop loop;
    RealTimeLoopDriver driver(loop);
    int frames = 0;
    // Registered without a predicate, this hook wants each frame, so the driver has no timer to
    // wait for and must keep stepping.
    loop.onFrame([&](double) { ++frames; });
    EXPECT_TRUE(driver.runUntil([&] { return frames >= 5; }, 5s));
}

TEST(RealTimeLoopDriver, GivesUpAfterItsLimit) {
    MainLoop loop;
    RealTimeLoopDriver driver(loop);
    const auto started = Clock::now();
    EXPECT_FALSE(driver.runUntil([] { return false; }, 50ms));
    EXPECT_GE(Clock::now() - started, 50ms);
}

TEST(RealTimeLoopDriver, LeavesTheLoopWithoutAWakeHandlerWhenGone) {
    MainLoop loop;
    { RealTimeLoopDriver driver(loop); }
    bool ran = false;
    // The driver is already destroyed, so this post must not reach into it. Joining in the same
    // statement makes sure the callback is queued before the step.
    std::thread([&loop, &ran] { loop.post([&ran] { ran = true; }); }).join();
    loop.step(0);
    EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace ludo::platform
