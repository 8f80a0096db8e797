#pragma once

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <functional>
#include <optional>
#include <thread>

namespace ludo::platform {

// The network thread of one client: runs an io_context until stopped.
class SocketIoWorker {
  public:
    SocketIoWorker();
    ~SocketIoWorker();
    SocketIoWorker(const SocketIoWorker&) = delete;
    SocketIoWorker& operator=(const SocketIoWorker&) = delete;

    boost::asio::io_context& context() { return io_; }
    // Runs `task` on the network thread; thread-safe.
    void run(std::function<void()> task);
    // Stops the thread and waits for it; work not yet run is dropped. Must not be called
    // from the network thread itself.
    void stop();

  private:
    boost::asio::io_context io_;
    std::optional<boost::asio::executor_work_guard<boost::asio::io_context::executor_type>> work_;
    std::thread thread_;
};

}  // namespace ludo::platform
