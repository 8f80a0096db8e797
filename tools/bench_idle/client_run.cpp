/*
 * Starts the client as a child process, samples its processor time and turns its frame log into
 * figures for a time window. Both ways of starting it fork, redirect the output and replace the
 * child with the binary; runToEnd then waits for the exit, while ClientRun keeps the pid so that
 * the caller can sample the process and end it later. The window's limits come from monotonicNow
 * and are compared directly with the moments in the log, so both have to be on the same clock.
 */
#include "bench_idle/client_run.h"

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace ludo::bench {

namespace {
constexpr auto kQuitGrace = std::chrono::seconds(10);

void sendOutputTo(const std::string& file) {
    // If the log cannot be opened, the output stays where the parent's goes and the run carries
    // on.
    if (const int log = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644); log >= 0) {
        dup2(log, STDOUT_FILENO);
        dup2(log, STDERR_FILENO);
    }
}

[[noreturn]] void execute(const std::string& binary, std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), binary);
    std::vector<char*> argv;
    // argv points into the strings of arguments, so that vector must not change from here until
    // execv.
    for (std::string& arg : arguments) argv.push_back(arg.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    // Reached only when execv fails. _exit skips the exit handlers and stdio buffers copied from
    // the parent, and the parent sees code 127.
    _exit(127);
}

// Waits for the child to end, killing it after `limit`; its exit code or -1.
int waitForEnd(pid_t pid, std::chrono::steady_clock::duration limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    // With WNOHANG a result of 0 means the child is still running, so this polls every 20 ms until
    // it ends or the deadline passes.
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            // The killed child still has to be collected, or it would remain as a zombie.
            waitpid(pid, nullptr, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Pid 0 means the caller, so this has to run in the child after the fork. The mask survives execv
// and is inherited by the threads the client creates.
void pinTo(int cpu) {
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(cpu, &set);
    sched_setaffinity(0, sizeof set, &set);
}
}  // namespace

double monotonicNow() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

int runToEnd(const std::string& binary, std::vector<std::string> arguments,
             const std::string& logFile, double limitSeconds) {
    const pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        sendOutputTo(logFile);
        execute(binary, std::move(arguments));
    }
    return waitForEnd(pid, std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                               std::chrono::duration<double>(limitSeconds)));
}

ClientRun::ClientRun(Options options) : options_(std::move(options)) {
    pid_ = fork();
    // The parent leaves here, also when fork failed and pid_ is -1. Everything below runs in the
    // child, so the environment changes never touch the benchmark itself.
    if (pid_ != 0) return;
    pinTo(options_.cpu);
    setenv("DISPLAY", options_.display.c_str(), 1);
    setenv("LUDO_FRAME_LOG", options_.frameLog.c_str(), 1);
    if (!options_.renderDriver.empty())
        setenv("SDL_RENDER_DRIVER", options_.renderDriver.c_str(), 1);
    sendOutputTo(options_.logFile);
    execute(options_.binary, options_.arguments);
}

ClientRun::~ClientRun() {
    stop();
}

bool ClientRun::running() {
    return pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0;
}

double ClientRun::cpuSeconds() const {
    std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The fields after the command name, which ends with the last ')'.
    const auto close = text.rfind(')');
    if (close == std::string::npos) return 0;
    // Skips the parenthesis and the space after it, so the first field read is number 3, the
    // process state. With 150 user and 50 system ticks at 100 ticks per second the result is 2
    // seconds.
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    double ticks = 0;
    for (int index = 3; fields >> field; ++index) {
        if (index == 14 || index == 15) ticks += std::stod(field);  // utime, stime
        if (index == 15) break;
    }
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

void ClientRun::stop() {
    if (pid_ <= 0) return;
    // SDL turns SIGTERM into a quit event; the client then ends its run and writes its log.
    kill(pid_, SIGTERM);
    waitForEnd(pid_, kQuitGrace);
    // Makes a second call do nothing, as when the destructor runs after finish.
    pid_ = -1;
}

IdleFigures ClientRun::finish(double from, double to, double cpuAtFrom, double cpuAtTo) {
    // The client writes its log as it ends, so it has to be stopped before the file is read.
    stop();
    IdleFigures figures;
    figures.wallSeconds = to - from;
    figures.cpuSeconds = cpuAtTo - cpuAtFrom;
    std::ifstream log(options_.frameLog);
    std::string kind;
    std::string value;
    while (log >> kind >> value) {
        // This value is a name and must be taken out before std::stod, which throws on text that
        // is not a number.
        if (kind == "renderer") {
            figures.renderer = value;
            continue;
        }
        const double moment = std::stod(value);
        // Both ends count: for a window from 100 to 110, a frame at 99.9 is dropped and one at 110
        // is kept.
        if (moment < from || moment > to) continue;
        if (kind == "frame") ++figures.framesShown;
        if (kind == "wake") ++figures.wakeUps;
    }
    return figures;
}

}  // namespace ludo::bench
