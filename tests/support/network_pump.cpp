/*
 * Alternates between real network waiting and virtual loop frames until a condition holds or the
 * loop's time runs out. One second of loop time takes about 60 steps, with at most about 300 ms of
 * requested waiting.
 */
#include "support/network_pump.h"

#include "platform/loop/main_loop.h"
#include "platform/net/http/http_client.h"

namespace ludo::test {

namespace {
constexpr double kFrame = 1.0 / 60.0;
constexpr int kWaitMs = 5;
}  // namespace

bool pumpUntil(platform::MainLoop& loop, platform::HttpClient& http,
               const std::function<bool()>& done, double limitSeconds) {
    const double end = loop.realtime() + limitSeconds;
    // The condition is tested before the deadline, so one that already holds succeeds even with a
    // limit of 0.
    while (!done()) {
        if (loop.realtime() >= end) return false;
        // With no request pending the wait is skipped, and loop time runs on without delay.
        if (http.pendingCount() > 0) http.waitForActivity(kWaitMs);
        http.poll();
        loop.runFor(kFrame);
    }
    return true;
}

void pumpFor(platform::MainLoop& loop, platform::HttpClient& http, double seconds) {
    // The condition stays false, so the time limit ends the run and the result carries no news.
    pumpUntil(
        loop, http, [] { return false; }, seconds);
}

}  // namespace ludo::test
