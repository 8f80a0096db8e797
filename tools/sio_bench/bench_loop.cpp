/*
 * Steps a main loop on the calling thread and sleeps between steps until the loop's wake handler
 * fires. The handler and the wait share a flag under one mutex, so a wake that comes before the
 * wait begins still ends it.
 */
#include "bench_loop.h"

namespace ludo::tools {

BenchLoop::BenchLoop() {
    loop_.setWakeHandler([this] {
        std::lock_guard lock(mutex_);
        woken_ = true;
        posted_.notify_one();
    });
}

// loop_ is declared first and so destroyed last; the handler must not outlive the mutex and
// condition variable it uses.
BenchLoop::~BenchLoop() { loop_.setWakeHandler({}); }

platform::SocketIoClient::Poster BenchLoop::poster() {
    return [this](std::function<void()> fn) { loop_.post(std::move(fn)); };
}

bool BenchLoop::runUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + limit;
    auto frameStart = Clock::now();
    for (;;) {
        const auto now = Clock::now();
        loop_.step(std::chrono::duration<double>(now - frameStart).count());
        frameStart = now;
        if (done()) return true;
        std::unique_lock lock(mutex_);
        if (!posted_.wait_until(lock, deadline, [this] { return woken_; })) return false;
        woken_ = false;
    }
}

}  // namespace ludo::tools
