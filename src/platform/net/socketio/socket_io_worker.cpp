/*
 * Runs an io_context on a thread of its own; tasks posted from elsewhere execute there until
 * stop() ends the loop and joins the thread.
 */
#include "platform/net/socketio/socket_io_worker.h"

#include <boost/asio/post.hpp>
#include <exception>
#include <string>

#include "platform/log/log.h"

namespace ludo::platform {

// The work guard keeps run() from returning while there is nothing to do.
SocketIoWorker::SocketIoWorker() : work_(boost::asio::make_work_guard(io_)) {
    thread_ = std::thread([this] {
        // A handler that throws must not take the process down with it.
        for (;;) {
            try {
                // After a handler throws, run() may be called again without restart(), so the loop
                // carries on.
                io_.run();
                return;
            } catch (const std::exception& e) {
                ludo::log::error(std::string("socket.io worker caught ") + e.what());
            }
        }
    });
}

SocketIoWorker::~SocketIoWorker() {
    stop();
}

void SocketIoWorker::run(std::function<void()> task) {
    boost::asio::post(io_, std::move(task));
}

void SocketIoWorker::stop() {
    work_.reset();
    io_.stop();
    // joinable() lets the destructor call stop() again after an explicit stop.
    if (thread_.joinable()) thread_.join();
}

}  // namespace ludo::platform
