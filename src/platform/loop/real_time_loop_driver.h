#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

#include "platform/loop/main_loop.h"

namespace ludo::platform {

// Runs a main loop on the wall clock without a window: it sleeps until something is
// posted or the next timer falls due, then runs a frame of the real time that passed.
// For tools and tests that wait on the network.
class RealTimeLoopDriver {
  public:
    using Poster = std::function<void(std::function<void()>)>;

    explicit RealTimeLoopDriver(MainLoop& loop);
    ~RealTimeLoopDriver();
    RealTimeLoopDriver(const RealTimeLoopDriver&) = delete;
    RealTimeLoopDriver& operator=(const RealTimeLoopDriver&) = delete;

    MainLoop& loop() { return loop_; }
    // Hands work from any thread to the loop (what network clients are given).
    Poster poster();
    // Runs frames until `done()` holds; false if it still does not after `limit`.
    bool runUntil(const std::function<bool()>& done,
                  std::chrono::milliseconds limit = std::chrono::seconds(20));

  private:
    using Clock = std::chrono::steady_clock;

    // Sleeps until something is posted, the loop's next timer is due or `deadline`;
    // false if it woke for the deadline alone.
    bool sleepUntilWork(Clock::time_point deadline);

    MainLoop& loop_;
    std::mutex mutex_;
    std::condition_variable posted_;
    bool woken_ = false;
};

}  // namespace ludo::platform
