#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

#include "platform/loop/main_loop.h"
#include "platform/net/socketio/socket_io_client.h"

namespace ludo::tools {

// Runs a main loop in real time: sleeps until the network posts something, then runs a
// frame, as the desktop driver does.
class BenchLoop {
public:
    BenchLoop();
    ~BenchLoop();

    platform::SocketIoClient::Poster poster();
    // False if `done()` still does not hold after `limit`.
    bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds limit);

private:
    platform::MainLoop loop_;
    std::mutex mutex_;
    std::condition_variable posted_;
    bool woken_ = false;
};

}  // namespace ludo::tools
