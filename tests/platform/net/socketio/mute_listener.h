#pragma once

namespace ludo::platform {

// A loopback TCP port whose connections the kernel completes but nobody ever answers.
class MuteListener {
  public:
    MuteListener();
    ~MuteListener();
    MuteListener(const MuteListener&) = delete;
    MuteListener& operator=(const MuteListener&) = delete;

    // 0 if the port could not be opened.
    int port() const { return port_; }

  private:
    int fd_ = -1;
    int port_ = 0;
};

}  // namespace ludo::platform
