/*
 * Alternates one step of the loop with a sleep until the caller's condition holds or its time runs
 * out. The loop's wake handler sets a flag under the mutex and signals the sleeping side. The
 * condition is tested after each step, so at least one frame runs even if it already holds.
 */
#include "platform/loop/real_time_loop_driver.h"

#include <algorithm>
#include <optional>

namespace ludo::platform {
namespace {

// How long a frame lasts while the loop has work every frame (animations, routines
// waiting for the next frame).
constexpr std::chrono::microseconds kFrame{16'667};

}  // namespace

RealTimeLoopDriver::RealTimeLoopDriver(MainLoop& loop) : loop_(loop) {
    loop_.setWakeHandler([this] {
        std::lock_guard lock(mutex_);
        woken_ = true;
        posted_.notify_one();
    });
}

RealTimeLoopDriver::~RealTimeLoopDriver() {
    // The handler captures this driver, so the loop must drop it before the mutex and flag are
    // gone.
    loop_.setWakeHandler({});
}

RealTimeLoopDriver::Poster RealTimeLoopDriver::poster() {
    return [this](std::function<void()> fn) { loop_.post(std::move(fn)); };
}

bool RealTimeLoopDriver::runUntil(const std::function<bool()>& done,
                                  std::chrono::milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    auto frameStart = Clock::now();
    for (;;) {
        const auto now = Clock::now();
        loop_.step(std::chrono::duration<double>(now - frameStart).count());
        frameStart = now;
        if (done()) return true;
        if (!sleepUntilWork(deadline)) return false;
    }
}

bool RealTimeLoopDriver::sleepUntilWork(Clock::time_point deadline) {
    auto wakeAt = deadline;
    if (const std::optional<double> due = loop_.nextDueIn()) {
        const auto dueIn =
            *due <= 0
                ? Clock::duration(kFrame)
                : std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(*due));
        wakeAt = std::min(wakeAt, Clock::now() + dueIn);
    }
    std::unique_lock lock(mutex_);
    const bool posted = posted_.wait_until(lock, wakeAt, [this] { return woken_; });
    // A post made during the step has already set the flag, so the next sleep returns at once and
    // no wake is lost.
    woken_ = false;
    return posted || wakeAt < deadline;
}

}  // namespace ludo::platform
