#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

#include "platform/loop/main_loop.h"
#include "platform/net/socketio/socket_io_client.h"

namespace ludo::platform {

// Drives a main loop in real time for tests that wait on the network: it sleeps until
// something is posted and then runs a frame.
class LoopPump {
public:
    LoopPump();
    ~LoopPump();

    MainLoop& loop() { return loop_; }
    SocketIoClient::Poster poster();
    // Runs frames until `done()` holds; false if it still does not after `limit`.
    bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(20));

private:
    MainLoop loop_;
    std::mutex mutex_;
    std::condition_variable posted_;
    bool woken_ = false;
};

}  // namespace ludo::platform
