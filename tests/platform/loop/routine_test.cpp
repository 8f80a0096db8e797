/*
 * Runs coroutines of type `Routine` on a `MainLoop` in virtual time. `start` runs the body up to
 * its first suspension, and later frames resume it when its wait, its predicate or an awaited
 * child is done. The coroutines report through references to locals of the test, which therefore
 * have to outlive them. The tests also cover the ways a routine ends early: `stop` from outside,
 * `stop` from within, and the death of its owner.
 */
#include "platform/loop/routine.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/loop/main_loop.h"

namespace ludo::platform {
namespace {

Routine record(std::vector<double>& out, MainLoop& loop) {
    out.push_back(loop.time());
    co_await wait(0.5);
    out.push_back(loop.time());
    co_await wait(2.0);
    out.push_back(loop.time());
}

TEST(Routine, RunsToItsFirstWaitAtOnceThenResumesAtExactTimes) {
    MainLoop loop;
    std::vector<double> times;
    RoutineId id = loop.start(record(times, loop));
    // One entry before any frame has run: `start` itself carried the body to its first wait.
    ASSERT_EQ(times.size(), 1u);
    EXPECT_TRUE(loop.isRunning(id));
    loop.runFor(3.0);
    ASSERT_EQ(times.size(), 3u);
    EXPECT_NEAR(times[1], 0.5, 1e-9);
    // The second wait counts from the moment the first one ended: 0.5 + 2.0 = 2.5.
    EXPECT_NEAR(times[2], 2.5, 1e-9);
    EXPECT_FALSE(loop.isRunning(id));
}

Routine frames(int& count) {
    // Never returns by itself, so only the loop can end it.
    for (;;) {
        ++count;
        co_await nextFrame();
    }
}

TEST(Routine, NextFrameResumesOncePerFrameAndStopEndsIt) {
    MainLoop loop;
    int count = 0;
    RoutineId id = loop.start(frames(count));
    EXPECT_EQ(count, 1);
    loop.step(0.01);
    loop.step(0.01);
    // One count from `start` and one from each of the two steps.
    EXPECT_EQ(count, 3);
    loop.stop(id);
    loop.step(0.01);
    EXPECT_EQ(count, 3);
    EXPECT_FALSE(loop.isRunning(id));
}

Routine waitForFlag(const bool& flag, bool& done) {
    co_await until([&flag] { return flag; });
    done = true;
}

TEST(Routine, UntilResumesInTheFirstFrameThePredicateHolds) {
    MainLoop loop;
    bool flag = false;
    bool done = false;
    loop.start(waitForFlag(flag, done));
    loop.runFor(1.0);
    EXPECT_FALSE(done);
    flag = true;
    loop.step(0.01);
    EXPECT_TRUE(done);

    bool doneAtOnce = false;
    loop.start(waitForFlag(flag, doneAtOnce));
    // The flag was already up, so the routine ran to its end inside `start`, without needing a
    // frame.
    EXPECT_TRUE(doneAtOnce);
}

TEST(Routine, WaitingUntilAFlagKeepsNoFramesGoingAndResumesOnceItIsUp) {
    MainLoop loop;
    bool raisedByTimer = false;
    bool doneAfterTimer = false;
    loop.start(waitForFlag(raisedByTimer, doneAfterTimer));
    EXPECT_FALSE(loop.nextDueIn().has_value()) << "the loop may sleep while the flag is down";
    loop.after(2, [&raisedByTimer] { raisedByTimer = true; });
    ASSERT_TRUE(loop.nextDueIn().has_value());
    EXPECT_NEAR(*loop.nextDueIn(), 2, 1e-9) << "only the timer wakes the loop";
    loop.runFor(2.1);
    EXPECT_TRUE(doneAfterTimer);

    // A flag raised between frames (by a handler the driver ran) asks for the next frame.
    bool raised = false;
    bool done = false;
    loop.start(waitForFlag(raised, done));
    EXPECT_FALSE(loop.nextDueIn().has_value());
    raised = true;
    // The loop asks the waiting routine's predicate here, so a flag raised outside any frame makes
    // the next one due at once.
    ASSERT_TRUE(loop.nextDueIn().has_value());
    EXPECT_EQ(*loop.nextDueIn(), 0.0);
    loop.step(0.01);
    EXPECT_TRUE(done);
    EXPECT_FALSE(loop.nextDueIn().has_value());
}

// Counts destructions, which shows whether the locals of a suspended coroutine are released.
struct Guarded {
    explicit Guarded(int& destroyed) : destroyed(destroyed) {}
    ~Guarded() { ++destroyed; }
    int& destroyed;
};

Routine holdGuard(int& destroyed, bool& reachedEnd) {
    // Lives in the coroutine's frame across the wait, so it is destroyed early only if the loop
    // destroys the suspended routine.
    Guarded guard(destroyed);
    co_await wait(1.0);
    reachedEnd = true;
}

TEST(Routine, EndsWithoutResumingWhenItsOwnerDies) {
    MainLoop loop;
    int destroyed = 0;
    bool reachedEnd = false;
    auto owner = std::make_unique<LifeToken>();
    RoutineId id = loop.start(holdGuard(destroyed, reachedEnd), owner->watch());
    loop.runFor(0.5);
    // Halfway through the 1 s wait. The checks come after one more step, in which the loop ends
    // the routine.
    owner.reset();
    loop.step(0.01);
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(loop.isRunning(id));
    // Passes the time at which the wait would have ended, to show that nothing is left to resume.
    loop.runFor(1.0);
    EXPECT_FALSE(reachedEnd);
}

Routine child(std::vector<std::string>& log) {
    log.push_back("child start");
    co_await wait(0.25);
    log.push_back("child end");
}

Routine parent(std::vector<std::string>& log, MainLoop& loop, double& endTime) {
    log.push_back("parent start");
    // The parent stays suspended until the child's last line has run. Two children of 0.25 s each
    // put the parent's end at 0.5 s.
    co_await child(log);
    co_await child(log);
    log.push_back("parent end");
    endTime = loop.time();
}

TEST(Routine, AwaitingARoutineRunsItToItsEndFirst) {
    MainLoop loop;
    std::vector<std::string> log;
    double endTime = -1;
    loop.start(parent(log, loop, endTime));
    loop.runFor(1.0);
    EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start", "child end",
                                             "child start", "child end", "parent end"}));
    EXPECT_NEAR(endTime, 0.5, 1e-9);
}

Routine stopSelf(MainLoop& loop, RoutineId& self, int& after) {
    // `self` receives the id only when `start` returns, so the routine has to suspend once before
    // it can use it.
    co_await wait(0.1);
    // An ordinary call from inside the running body, which carries on to the next `co_await` and
    // is never resumed from there.
    loop.stop(self);
    co_await wait(0.1);
    ++after;
}

TEST(Routine, ARoutineMayStopItself) {
    MainLoop loop;
    RoutineId self = 0;
    int after = 0;
    self = loop.start(stopSelf(loop, self, after));
    loop.runFor(1.0);
    EXPECT_EQ(after, 0);
    EXPECT_FALSE(loop.isRunning(self));
}

Routine realtimeWait(bool& done) {
    co_await waitRealtime(0.5);
    done = true;
}

TEST(Routine, RealtimeWaitIgnoresTheTimeScale) {
    MainLoop loop;
    // Scaled time stands still for the whole test, so a plain `wait` would never end.
    loop.setTimeScale(0);
    bool done = false;
    loop.start(realtimeWait(done));
    loop.runFor(0.5);
    EXPECT_TRUE(done);
}

}  // namespace
}  // namespace ludo::platform
