#pragma once

#include <functional>

namespace ludo::platform {
class HttpClient;
class MainLoop;
}  // namespace ludo::platform

namespace ludo::test {

// Drives a manual-clock main loop together with a real HTTP client: each step waits
// briefly for network activity, polls the client and runs one frame. Virtual time moves
// on by one frame per step, so time-outs on the loop stay exact while real replies
// arrive. Returns whether `done` held before `limitSeconds` of loop time passed.
bool pumpUntil(platform::MainLoop& loop, platform::HttpClient& http,
               const std::function<bool()>& done, double limitSeconds);
// Runs `seconds` of loop time the same way.
void pumpFor(platform::MainLoop& loop, platform::HttpClient& http, double seconds);

}  // namespace ludo::test
