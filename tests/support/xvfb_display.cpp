/*
 * Forks and executes Xvfb, then waits for the display number on a pipe; without one the name stays
 * empty.
 */
#include "support/xvfb_display.h"

#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

namespace ludo::test {

namespace {
constexpr int kStartMilliseconds = 20000;
}

XvfbDisplay::XvfbDisplay(int cpu) {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
        close(fds[0]);
        if (cpu >= 0) {
            cpu_set_t set;
            CPU_ZERO(&set);
            CPU_SET(cpu, &set);
            sched_setaffinity(0, sizeof set, &set);
        }
        const std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1280x24",
               "-nolisten", "tcp", static_cast<char*>(nullptr));
        // Reached when exec fails; _exit skips the parent's exit handlers.
        _exit(127);
    }
    // With the parent's write end closed, a child that dies early ends the wait at once.
    close(fds[1]);
    pollfd wait{fds[0], POLLIN, 0};
    char number[16] = {};
    if (pid_ > 0 && poll(&wait, 1, kStartMilliseconds) == 1 &&
        read(fds[0], number, sizeof number - 1) > 0) {
        // Cuts at the newline: "42\n" becomes ":42".
        name_ = ":" + std::string(number, std::strcspn(number, "\n"));
    }
    close(fds[0]);
}

XvfbDisplay::~XvfbDisplay() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
}

}  // namespace ludo::test
