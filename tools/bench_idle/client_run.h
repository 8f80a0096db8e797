#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace ludo::bench {

// What a windowed client did over a measuring window.
struct IdleFigures {
    double wallSeconds = 0;
    double cpuSeconds = 0;  // user + system, all threads
    int framesShown = 0;
    int wakeUps = 0;
    std::string renderer;
};

// The client binary started on a display with a frame log, pinned to one processor; the
// destructor ends it if `finish` was not called.
class ClientRun {
  public:
    struct Options {
        std::string binary;
        std::vector<std::string> arguments;
        std::string display;
        std::string frameLog;
        std::string logFile;  // its output
        int cpu = 7;
        std::string renderDriver;  // SDL_RENDER_DRIVER, empty: SDL's default
    };

    explicit ClientRun(Options options);
    ~ClientRun();
    ClientRun(const ClientRun&) = delete;
    ClientRun& operator=(const ClientRun&) = delete;

    bool started() const { return pid_ > 0; }
    bool running();
    // Processor seconds used so far by the whole process.
    double cpuSeconds() const;
    // Ends the client (as closing the window would) and reads its frame log for the window
    // [from, to] on the monotonic clock.
    IdleFigures finish(double from, double to, double cpuAtFrom, double cpuAtTo);

  private:
    void stop();

    Options options_;
    pid_t pid_ = -1;
};

// Runs the client to its end (a headless script run); its exit code, or -1 when it could
// not start or ran past `limitSeconds`.
int runToEnd(const std::string& binary, std::vector<std::string> arguments,
             const std::string& logFile, double limitSeconds);

// Seconds on the monotonic clock, as the client's frame log writes them.
double monotonicNow();

}  // namespace ludo::bench
