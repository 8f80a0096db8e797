#pragma once

#include <atomic>
#include <thread>

namespace ludo::online::testing {

// A loopback TCP relay between a client and one server port, for cutting a client off
// its server in the middle of a session: `cut` closes every relayed connection (both
// ends see the other side go away) and turns new ones away until `restore`.
class TcpProxy {
  public:
    explicit TcpProxy(int targetPort);
    ~TcpProxy();
    TcpProxy(const TcpProxy&) = delete;
    TcpProxy& operator=(const TcpProxy&) = delete;

    bool listening() const { return listener_ >= 0; }
    int port() const { return port_; }
    void cut();
    void restore();
    // Connections taken since the start, including the ones turned away.
    int accepted() const { return accepted_; }

  private:
    void run();
    void wake() const;

    int targetPort_;
    int listener_ = -1;
    int port_ = 0;
    int wakeRead_ = -1;
    int wakeWrite_ = -1;
    std::atomic<bool> cut_{false};
    std::atomic<bool> stopping_{false};
    std::atomic<int> accepted_{0};
    std::thread thread_;
};

}  // namespace ludo::online::testing
