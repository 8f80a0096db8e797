#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace ludo::platform {

// A program started by a test. Its standard input is a pipe that closes when the
// process object goes away; its standard output is a pipe read line by line.
class ChildProcess {
  public:
    // Looks `argv[0]` up on PATH; empty if it cannot be started.
    static std::optional<ChildProcess> start(const std::vector<std::string>& argv);
    // Runs `argv` to its end with its output discarded; true if it exited with 0.
    static bool run(const std::vector<std::string>& argv);

    ChildProcess(ChildProcess&& other) noexcept;
    ChildProcess& operator=(ChildProcess&&) = delete;
    ~ChildProcess();

    // The next line of output, or nothing if none came within `limit`.
    std::optional<std::string> readLine(std::chrono::milliseconds limit);
    // SIGKILL, then waits for the process to end.
    void kill();

  private:
    ChildProcess(pid_t pid, int input, int output) : pid_(pid), input_(input), output_(output) {}

    pid_t pid_ = -1;
    int input_ = -1;
    int output_ = -1;
    std::string buffered_;
};

}  // namespace ludo::platform
