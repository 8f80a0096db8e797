/*
 * Drives a `MainLoop` by hand, without real waiting: `step` runs one frame of a given length and
 * `runFor` runs frames for a span of virtual time. Callbacks note when and in what order they ran,
 * and the tests compare that with the schedule. Covered are timers, posted callbacks, frame hooks,
 * owners whose `LifeToken` has ended, time scaling, and `nextDueIn`, which says how long the loop
 * may sleep.
 */
#include "platform/loop/main_loop.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace ludo::platform {
namespace {

TEST(MainLoop, OneShotTimersFireAtTheirExactVirtualTimeInOrder) {
    MainLoop loop;
    std::vector<std::pair<int, double>> fired;
    // Registered out of order on purpose, so the result has to follow the due times and not the
    // order of the calls.
    loop.after(0.25, [&] { fired.emplace_back(2, loop.time()); });
    loop.after(0.1, [&] { fired.emplace_back(1, loop.time()); });
    loop.after(2.0, [&] { fired.emplace_back(3, loop.time()); });
    loop.runFor(1.0);
    ASSERT_EQ(fired.size(), 2u);
    EXPECT_EQ(fired[0].first, 1);
    EXPECT_NEAR(fired[0].second, 0.1, 1e-9);
    EXPECT_EQ(fired[1].first, 2);
    EXPECT_NEAR(fired[1].second, 0.25, 1e-9);
    // The two runs add up to 2.0 s, so a timer due exactly at the end of a run still has to fire.
    loop.runFor(1.0);
    ASSERT_EQ(fired.size(), 3u);
    EXPECT_NEAR(fired[2].second, 2.0, 1e-9);
}

TEST(MainLoop, RepeatingTimerKeepsItsScheduleUntilCancelled) {
    MainLoop loop;
    std::vector<double> times;
    TimerId id = loop.every(0.2, [&] { times.push_back(loop.time()); });
    loop.runFor(1.0);
    ASSERT_EQ(times.size(), 5u);
    // The expected times are 0.2, 0.4, 0.6, 0.8 and 1.0, with the last one falling on the very end
    // of the run.
    for (std::size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(times[i], 0.2 * (i + 1), 1e-9);
    loop.cancel(id);
    EXPECT_FALSE(loop.isPending(id));
    loop.runFor(1.0);
    EXPECT_EQ(times.size(), 5u);
}

TEST(MainLoop, TimerOfADeadOwnerNeverFires) {
    MainLoop loop;
    int fired = 0;
    auto owner = std::make_unique<LifeToken>();
    loop.after(
        0.5, [&] { ++fired; }, owner->watch());
    loop.every(
        0.1, [&] { ++fired; }, owner->watch());
    // The owner goes before either timer is due; otherwise the repeating one alone would fire
    // about ten times in the second that follows.
    owner.reset();
    loop.runFor(1.0);
    EXPECT_EQ(fired, 0);
}

TEST(MainLoop, ScaledTimeStopsAtZeroScaleButRealTimeRuns) {
    MainLoop loop;
    bool scaled = false;
    bool real = false;
    loop.after(0.5, [&] { scaled = true; });
    loop.after(
        0.5, [&] { real = true; }, {}, TimeKind::Realtime);
    loop.setTimeScale(0);
    loop.runFor(1.0);
    EXPECT_FALSE(scaled);
    EXPECT_TRUE(real);
    // Scaled time stood still during the first run, so this timer still has its full 0.5 s to go.
    loop.setTimeScale(1);
    loop.runFor(0.5);
    EXPECT_TRUE(scaled);
}

TEST(MainLoop, CallbacksPostedFromAnotherThreadRunAtTheStartOfTheNextFrame) {
    MainLoop loop;
    std::vector<std::string> order;
    loop.after(0.001, [&] { order.push_back("timer"); });
    std::thread worker([&] { loop.post([&] { order.push_back("posted"); }); });
    worker.join();
    // The worker has finished, yet nothing has run: `post` only queues the callback, and it takes
    // a frame on the loop's own thread to call it.
    EXPECT_TRUE(order.empty());
    loop.step(0.01);
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0], "posted");
    EXPECT_EQ(order[1], "timer");
}

TEST(MainLoop, FrameHooksAndEndOfFrameActions) {
    MainLoop loop;
    double total = 0;
    int frames = 0;
    LifeToken owner;
    TimerId hook = loop.onFrame(
        [&](double dt) {
            total += dt;
            ++frames;
        },
        owner.watch());
    std::vector<std::string> order;
    loop.onFrame([&](double) {
        // The action is registered before "hook" is logged, and only in the first frame, so
        // finding "end" last shows that it waited for the hooks to finish.
        if (loop.frameCount() == 1) loop.atEndOfFrame([&] { order.push_back("end"); });
        order.push_back("hook");
    });
    loop.step(0.5);
    EXPECT_EQ(order, (std::vector<std::string>{"hook", "end"}));
    // Four frames of 0.25 s follow the one of 0.5 s, which gives 5 frames and 1.5 s in total.
    loop.runFor(1.0, 0.25);
    EXPECT_NEAR(total, 1.5, 1e-9);
    EXPECT_EQ(frames, 5);
    loop.cancel(hook);
    loop.step(0.1);
    EXPECT_EQ(frames, 5);
}

TEST(MainLoop, NextDueInTellsHowLongADriverMaySleep) {
    MainLoop loop;
    EXPECT_FALSE(loop.nextDueIn().has_value());
    loop.after(1.5, [] {});
    ASSERT_TRUE(loop.nextDueIn().has_value());
    EXPECT_NEAR(*loop.nextDueIn(), 1.5, 1e-9);
    loop.post([] {});
    // Posted work makes the loop due at once, ahead of the timer 1.5 s away.
    EXPECT_EQ(*loop.nextDueIn(), 0.0);
}

TEST(MainLoop, OnlyLiveWantedFrameHooksKeepTheLoopAwake) {
    MainLoop loop;
    loop.after(2, [] {});
    bool shown = false;
    int turns = 0;
    LifeToken dice;
    // The last argument is asked whether the hook is wanted at the moment; the token ties the hook
    // to its owner.
    loop.onFrame([&](double) { ++turns; }, dice.watch(), [&] { return shown; });
    // A hook that is not wanted neither runs nor stops the driver sleeping until the timer.
    loop.step(0.1);
    EXPECT_EQ(turns, 0);
    ASSERT_TRUE(loop.nextDueIn().has_value());
    EXPECT_NEAR(*loop.nextDueIn(), 1.9, 1e-9);
    shown = true;
    // Raising the flag is enough, with no call to the loop: the predicate is consulted when
    // `nextDueIn` is asked.
    EXPECT_EQ(*loop.nextDueIn(), 0.0);
    loop.step(0.1);
    EXPECT_EQ(turns, 1);
    // Once its owner is gone it lets the loop sleep again.
    dice.end();
    loop.step(0.1);
    EXPECT_EQ(turns, 1);
    ASSERT_TRUE(loop.nextDueIn().has_value());
    // Three steps of 0.1 s have passed, so 1.7 s of the 2 s remain, although `shown` is still
    // true.
    EXPECT_NEAR(*loop.nextDueIn(), 1.7, 1e-9);
}

TEST(MainLoop, RunUntilStopsWhenTheConditionHoldsOrAtTheLimit) {
    MainLoop loop;
    bool flag = false;
    loop.after(0.3, [&] { flag = true; });
    EXPECT_TRUE(loop.runUntil([&] { return flag; }, 5.0));
    EXPECT_NEAR(loop.time(), 0.3, 1e-9);
    // Nothing is scheduled any more, so only the limit can end this run, and the result is false.
    EXPECT_FALSE(loop.runUntil([] { return false; }, 0.5));
}

}  // namespace
}  // namespace ludo::platform
