#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/loop/life_token.h"
#include "platform/loop/routine.h"

namespace ludo::platform {

using TimerId = std::uint64_t;
using RoutineId = std::uint64_t;

// The one main loop. Each frame runs, in this order: callbacks posted from other
// threads, due timers, routine resumptions, per-frame hooks, end-of-frame actions.
// Drawing happens after `step` returns. Nothing here sleeps: the desktop driver asks
// `nextDueIn` how long it may sleep, tests call `runFor` on a manual clock.
class MainLoop {
  public:
    MainLoop();
    ~MainLoop();
    MainLoop(const MainLoop&) = delete;
    MainLoop& operator=(const MainLoop&) = delete;

    // The loop of this thread (the last one created and not yet destroyed).
    static MainLoop& current();
    static MainLoop* currentOrNull();

    double time() const { return time_; }
    double realtime() const { return realtime_; }
    double deltaTime() const { return deltaTime_; }
    double timeScale() const { return timeScale_; }
    void setTimeScale(double scale) { timeScale_ = scale; }
    std::uint64_t frameCount() const { return frameCount_; }

    // Thread-safe: `fn` runs at the start of the next frame.
    void post(std::function<void()> fn);
    // Called (from any thread) after something is posted, so a sleeping driver wakes up.
    void setWakeHandler(std::function<void()> wake);

    TimerId after(double seconds, std::function<void()> fn, LifeWatch owner = {},
                  TimeKind kind = TimeKind::Scaled);
    TimerId every(double seconds, std::function<void()> fn, LifeWatch owner = {},
                  TimeKind kind = TimeKind::Scaled);
    // Runs every frame with the frame's scaled length, until cancelled or the owner dies.
    // With `wanted`, only on frames where it holds: a hook that is not wanted (an
    // animation of something hidden) does not keep the loop from sleeping.
    TimerId onFrame(std::function<void(double)> fn, LifeWatch owner = {},
                    std::function<bool()> wanted = {});
    void cancel(TimerId id);
    bool isPending(TimerId id) const;

    // Runs after the frame's hooks; used for end-of-frame destruction.
    void atEndOfFrame(std::function<void()> fn);

    // Starts a routine; it first runs in this call up to its first wait. It is destroyed
    // (never resumed again) when it finishes, when stopped or when the owner dies.
    RoutineId start(Routine routine, LifeWatch owner = {});
    void stop(RoutineId id);
    bool isRunning(RoutineId id) const;

    // Advances one frame of `realSeconds` real time (scaled time by that × time scale).
    void step(double realSeconds);
    // Manual clock: advances `seconds` of real time in frames of at most `frame`
    // seconds, cutting a frame short where a timer or wait falls due, so that every
    // timer and wait fires at its exact virtual time.
    void runFor(double seconds, double frame = 1.0 / 60.0);
    // Runs frames until `done()` holds or `limit` seconds have passed; true if it held.
    bool runUntil(const std::function<bool()>& done, double limit, double frame = 1.0 / 60.0);
    // Real seconds until the next timer or wait falls due; 0 if work is queued, a routine
    // waits for the next frame or the condition a routine waits for holds; empty if
    // nothing is scheduled.
    std::optional<double> nextDueIn() const;

  private:
    struct Timer;
    struct TaskEntry;

    void runPosted();
    void runTimers();
    void runFrameHooks();
    void runRoutines();
    void runEndOfFrame();
    TimerId addTimer(std::unique_ptr<Timer> timer);
    void resume(TaskEntry& entry);
    void destroyTask(TaskEntry& entry);
    bool isDue(const detail::RoutineTask& task) const;
    double now(TimeKind kind) const;
    std::optional<double> realSecondsUntil(TimeKind kind, double dueAt) const;
    std::optional<double> nextTimedDueIn() const;
    bool hasFrameWork() const;

    double time_ = 0;
    double realtime_ = 0;
    double deltaTime_ = 0;
    double timeScale_ = 1;
    std::uint64_t frameCount_ = 0;
    std::uint64_t nextId_ = 1;

    mutable std::mutex postedMutex_;
    std::vector<std::function<void()>> posted_;
    std::function<void()> wake_;

    std::vector<std::unique_ptr<Timer>> timers_;
    std::vector<std::unique_ptr<TaskEntry>> tasks_;
    std::vector<std::function<void()>> endOfFrame_;
    MainLoop* previous_ = nullptr;
};

}  // namespace ludo::platform
