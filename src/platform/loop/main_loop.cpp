/*
 * Drives timers, coroutine routines, frame hooks and posted callbacks from one frame function,
 * step, on a scaled and a real clock. Timers and routines live in lists of heap-allocated entries;
 * cancelling or stopping marks an entry, and a later sweep erases it, so callbacks may change the
 * lists while a pass is running. Only the posted queue and the wake handler are guarded by a
 * mutex; the rest belongs to the loop's own thread. The due-time queries at the end tell a driver
 * how long it may sleep and let runFor and runUntil cut frames to fit.
 */
#include "platform/loop/main_loop.h"

#include <algorithm>
#include <cassert>

namespace ludo::platform {

namespace {
thread_local MainLoop* currentLoop = nullptr;
// Due times closer than this count as reached: sums of frame lengths are not exact.
constexpr double kTimeEpsilon = 1e-9;
}  // namespace

// One record serves all three kinds: Once and Repeat use clock, dueAt and fn, while Frame uses
// frameFn and wanted and has no due time.
struct MainLoop::Timer {
    enum class Kind { Once, Repeat, Frame };
    TimerId id = 0;
    Kind kind = Kind::Once;
    TimeKind clock = TimeKind::Scaled;
    double dueAt = 0;
    double interval = 0;
    std::function<void()> fn;
    std::function<void(double)> frameFn;
    std::function<bool()> wanted;
    LifeWatch owner;
    std::uint64_t addedFrame = 0;
    bool cancelled = false;
};

// Owns a routine's coroutine frame through root. executing is set while its body runs,
// stopRequested delays destruction until then, and dead marks an entry whose frame is gone and
// which waits to be erased.
struct MainLoop::TaskEntry {
    RoutineId id = 0;
    Routine::Handle root;
    detail::RoutineTask task;
    LifeWatch owner;
    bool executing = false;
    bool stopRequested = false;
    bool dead = false;
};

// Loops nest per thread: each remembers the one before it, so they must be destroyed in reverse
// order of creation, on the thread that made them.
MainLoop::MainLoop() : previous_(currentLoop) {
    currentLoop = this;
}

MainLoop::~MainLoop() {
    // What waited for the end of a frame (objects to free) goes while this loop is current.
    auto pending = std::move(endOfFrame_);
    // The waiting actions are released without being called. They were moved to a local first
    // because freeing what they hold may queue more.
    pending.clear();
    for (auto& entry : tasks_) destroyTask(*entry);
    currentLoop = previous_;
}

MainLoop& MainLoop::current() {
    assert(currentLoop && "no main loop on this thread");
    return *currentLoop;
}

MainLoop* MainLoop::currentOrNull() {
    return currentLoop;
}

void MainLoop::post(std::function<void()> fn) {
    std::function<void()> wake;
    {
        std::lock_guard lock(postedMutex_);
        posted_.push_back(std::move(fn));
        // The handler is copied under the lock and called outside it, so it may itself call post
        // without deadlocking. The work is queued before the wake, so a woken driver finds it.
        wake = wake_;
    }
    if (wake) wake();
}

void MainLoop::setWakeHandler(std::function<void()> wake) {
    std::lock_guard lock(postedMutex_);
    wake_ = std::move(wake);
}

double MainLoop::now(TimeKind kind) const {
    return kind == TimeKind::Scaled ? time_ : realtime_;
}

TimerId MainLoop::addTimer(std::unique_ptr<Timer> timer) {
    // Timers and routines draw ids from one counter that starts at 1, so an id never names both
    // and 0 names neither.
    timer->id = nextId_++;
    timer->addedFrame = frameCount_;
    const TimerId id = timer->id;
    timers_.push_back(std::move(timer));
    return id;
}

TimerId MainLoop::after(double seconds, std::function<void()> fn, LifeWatch owner, TimeKind kind) {
    auto timer = std::make_unique<Timer>();
    timer->kind = Timer::Kind::Once;
    timer->clock = kind;
    timer->dueAt = now(kind) + seconds;
    timer->fn = std::move(fn);
    timer->owner = std::move(owner);
    return addTimer(std::move(timer));
}

TimerId MainLoop::every(double seconds, std::function<void()> fn, LifeWatch owner, TimeKind kind) {
    auto timer = std::make_unique<Timer>();
    timer->kind = Timer::Kind::Repeat;
    timer->clock = kind;
    timer->interval = seconds;
    timer->dueAt = now(kind) + seconds;
    timer->fn = std::move(fn);
    timer->owner = std::move(owner);
    return addTimer(std::move(timer));
}

TimerId MainLoop::onFrame(std::function<void(double)> fn, LifeWatch owner,
                          std::function<bool()> wanted) {
    auto timer = std::make_unique<Timer>();
    timer->kind = Timer::Kind::Frame;
    timer->frameFn = std::move(fn);
    timer->wanted = std::move(wanted);
    timer->owner = std::move(owner);
    return addTimer(std::move(timer));
}

// Marks the timer and leaves erasing to the end of runTimers, because a pass in progress holds raw
// pointers to the entries. An unknown id does nothing.
void MainLoop::cancel(TimerId id) {
    for (auto& timer : timers_) {
        if (timer->id == id) timer->cancelled = true;
    }
}

bool MainLoop::isPending(TimerId id) const {
    return std::any_of(timers_.begin(), timers_.end(), [id](const auto& timer) {
        return timer->id == id && !timer->cancelled && timer->owner.alive();
    });
}

void MainLoop::atEndOfFrame(std::function<void()> fn) {
    endOfFrame_.push_back(std::move(fn));
}

RoutineId MainLoop::start(Routine routine, LifeWatch owner) {
    auto entry = std::make_unique<TaskEntry>();
    entry->id = nextId_++;
    entry->root = routine.release();
    entry->owner = std::move(owner);
    entry->task.loop = this;
    entry->task.resumePoint = entry->root;
    const RoutineId id = entry->id;
    // An empty routine still gets an id, but no entry is stored, so isRunning reports false for
    // it.
    if (!entry->root) return id;
    // The promise keeps a pointer into the entry. This holds when tasks_ grows, since the vector
    // moves the unique_ptr and not the entry.
    entry->root.promise().task = &entry->task;
    TaskEntry& ref = *entry;
    tasks_.push_back(std::move(entry));
    resume(ref);
    return id;
}

void MainLoop::resume(TaskEntry& entry) {
    entry.executing = true;
    // The old wait is cleared before the body runs, so that the next wait it reaches starts from a
    // clean state.
    entry.task.wait = detail::RoutineTask::Wait::None;
    entry.task.until = nullptr;
    entry.task.resumePoint.resume();
    entry.executing = false;
    // Destroying a coroutine that is still running is undefined, so a stop made from inside takes
    // effect here, after it has suspended.
    if (entry.task.finished || entry.stopRequested) destroyTask(entry);
}

void MainLoop::destroyTask(TaskEntry& entry) {
    if (entry.dead) return;
    if (entry.executing) {
        // A routine that stops itself is destroyed once it has suspended.
        entry.stopRequested = true;
        return;
    }
    // dead is set and root cleared before the frame is destroyed: destructors of the routine's
    // locals may call stop with this id, and must find nothing left to do.
    entry.dead = true;
    if (entry.root) {
        auto root = entry.root;
        entry.root = nullptr;
        root.destroy();
    }
}

void MainLoop::stop(RoutineId id) {
    for (auto& entry : tasks_) {
        if (entry->id == id) destroyTask(*entry);
    }
}

bool MainLoop::isRunning(RoutineId id) const {
    return std::any_of(tasks_.begin(), tasks_.end(), [id](const auto& entry) {
        return entry->id == id && !entry->dead && !entry->stopRequested && entry->owner.alive();
    });
}

// Both clocks and the frame number advance before any callback, so all phases see the same time.
// With a time scale of 0.5, step(0.02) adds 0.02 to the real clock and 0.01 to the scaled one, and
// hooks receive 0.01.
void MainLoop::step(double realSeconds) {
    realtime_ += realSeconds;
    deltaTime_ = realSeconds * timeScale_;
    time_ += deltaTime_;
    ++frameCount_;
    runPosted();
    runTimers();
    runRoutines();
    runFrameHooks();
    runEndOfFrame();
}

void MainLoop::runPosted() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(postedMutex_);
        // Swapping empties the queue in one short lock. Callbacks then run unlocked, and what they
        // post waits for the next frame.
        batch.swap(posted_);
    }
    for (auto& fn : batch) fn();
}

void MainLoop::runTimers() {
    std::vector<Timer*> due;
    for (auto& timer : timers_) {
        if (timer->kind == Timer::Kind::Frame || timer->cancelled) continue;
        // A timer never fires in the frame that added it, even with a delay of 0; otherwise it
        // fires in the first frame that reaches its due time.
        if (timer->addedFrame < frameCount_ && timer->dueAt <= now(timer->clock) + kTimeEpsilon) {
            due.push_back(timer.get());
        }
    }
    // Timers that are due together run in order of due time, and equal times keep the order in
    // which they were added.
    std::stable_sort(due.begin(), due.end(),
                     [](const Timer* a, const Timer* b) { return a->dueAt < b->dueAt; });
    for (Timer* timer : due) {
        // Checked again because an earlier callback of this pass may have cancelled this timer or
        // ended its owner.
        if (timer->cancelled) continue;
        if (!timer->owner.alive()) {
            timer->cancelled = true;
            continue;
        }
        if (timer->kind == Timer::Kind::Once) {
            timer->cancelled = true;
        } else {
            // Steps from the planned time and not from now, so the rhythm does not drift. A repeat
            // fires at most once a frame: with interval 0.5 and one step of 1.2 it fires for 0.5,
            // and the one due at 1.0 follows in the next frame.
            timer->dueAt += timer->interval;
        }
        // The callback may add timers (reallocating the list), so it is moved out first.
        auto fn = timer->kind == Timer::Kind::Once ? std::move(timer->fn) : timer->fn;
        fn();
    }
    std::erase_if(timers_, [](const auto& timer) { return timer->cancelled; });
}

void MainLoop::runFrameHooks() {
    std::vector<std::pair<TimerId, std::function<void(double)>>> hooks;
    for (auto& timer : timers_) {
        if (timer->kind != Timer::Kind::Frame || timer->cancelled) continue;
        // A hook whose owner is gone ends, so that it no longer keeps the loop awake.
        if (!timer->owner.alive()) {
            timer->cancelled = true;
            continue;
        }
        // Hooks are copied out before any runs, since a hook may add timers and reallocate the
        // list. isPending below then skips those that an earlier hook cancelled or whose owner it
        // ended.
        if (!timer->wanted || timer->wanted()) hooks.emplace_back(timer->id, timer->frameFn);
    }
    for (auto& [id, fn] : hooks) {
        if (isPending(id)) fn(deltaTime_);
    }
}

bool MainLoop::isDue(const detail::RoutineTask& task) const {
    using Wait = detail::RoutineTask::Wait;
    // However short the wait, it is not met until the frame count has passed afterFrame.
    if (task.afterFrame >= frameCount_) return false;
    switch (task.wait) {
        case Wait::None:
            return false;
        case Wait::Frame:
            return true;
        case Wait::Time:
            return task.dueAt <= now(task.kind) + kTimeEpsilon;
        case Wait::Until:
            return task.until && task.until();
    }
    return false;
}

void MainLoop::runRoutines() {
    // Routines started during this pass have already run to their first wait.
    const std::size_t count = tasks_.size();
    for (std::size_t i = 0; i < count && i < tasks_.size(); ++i) {
        // The reference survives routines started during the resume, because entries stay in place
        // on the heap and erasing waits until after the loop.
        TaskEntry& entry = *tasks_[i];
        if (entry.dead) continue;
        if (!entry.owner.alive()) {
            destroyTask(entry);
            continue;
        }
        if (isDue(entry.task)) resume(entry);
    }
    std::erase_if(tasks_, [](const auto& entry) { return entry->dead; });
}

void MainLoop::runEndOfFrame() {
    // Actions queued by end-of-frame actions run in the same frame.
    while (!endOfFrame_.empty()) {
        auto batch = std::move(endOfFrame_);
        // A moved-from vector has no guaranteed content, so it is cleared before the actions queue
        // new ones into it.
        endOfFrame_.clear();
        for (auto& fn : batch) fn();
    }
    // Destroyed owners end their routines now rather than at their next wake.
    for (auto& entry : tasks_) {
        if (!entry->dead && !entry->owner.alive()) destroyTask(*entry);
    }
    std::erase_if(tasks_, [](const auto& entry) { return entry->dead; });
}

// Converts a due time to real seconds: 3 scaled seconds at time scale 2 are 1.5 real ones. Overdue
// times give 0. While scaled time stands still the result is empty, as no amount of sleeping would
// reach the due time.
std::optional<double> MainLoop::realSecondsUntil(TimeKind kind, double dueAt) const {
    const double left = dueAt - now(kind);
    if (kind == TimeKind::Realtime) return std::max(0.0, left);
    if (timeScale_ <= 0) return std::nullopt;
    return std::max(0.0, left / timeScale_);
}

std::optional<double> MainLoop::nextTimedDueIn() const {
    std::optional<double> next;
    auto consider = [&next](std::optional<double> candidate) {
        // Keeps the smallest candidate and skips empty ones, so a paused scaled timer does not
        // hide a real-time one.
        if (candidate && (!next || *candidate < *next)) next = candidate;
    };
    for (const auto& timer : timers_) {
        if (timer->kind != Timer::Kind::Frame && !timer->cancelled) {
            consider(realSecondsUntil(timer->clock, timer->dueAt));
        }
    }
    for (const auto& entry : tasks_) {
        if (!entry->dead && entry->task.wait == detail::RoutineTask::Wait::Time) {
            consider(realSecondsUntil(entry->task.kind, entry->task.dueAt));
        }
    }
    return next;
}

bool MainLoop::hasFrameWork() const {
    using Wait = detail::RoutineTask::Wait;
    {
        // The lock covers the queue check alone; the wanted and until conditions below run without
        // it and may therefore post.
        std::lock_guard lock(postedMutex_);
        if (!posted_.empty()) return true;
    }
    if (!endOfFrame_.empty()) return true;
    for (const auto& timer : timers_) {
        if (timer->kind == Timer::Kind::Frame && !timer->cancelled && timer->owner.alive() &&
            (!timer->wanted || timer->wanted())) {
            return true;
        }
    }
    // A routine waiting until a condition holds needs a frame only once it holds: the
    // condition changes only in frames that something else brought about.
    return std::any_of(tasks_.begin(), tasks_.end(), [](const auto& entry) {
        const detail::RoutineTask& task = entry->task;
        return !entry->dead && (task.wait == Wait::Frame ||
                                (task.wait == Wait::Until && task.until && task.until()));
    });
}

std::optional<double> MainLoop::nextDueIn() const {
    if (hasFrameWork()) return 0.0;
    return nextTimedDueIn();
}

void MainLoop::runFor(double seconds, double frame) {
    double remaining = seconds;
    while (remaining > kTimeEpsilon) {
        double length = std::min(frame, remaining);
        // With frame 0.1 and a timer due in 0.25, the frames are 0.1, 0.1 and 0.05. Something
        // already due does not cut the frame, as a length of 0 would leave remaining unchanged.
        // For the same reason frame must be above zero.
        if (auto due = nextTimedDueIn(); due && *due > kTimeEpsilon && *due < length) length = *due;
        step(length);
        remaining -= length;
    }
}

bool MainLoop::runUntil(const std::function<bool()>& done, double limit, double frame) {
    double elapsed = 0;
    // The condition is tested before each frame, so one that already holds returns true without a
    // step. Frames are not cut to the limit: with limit 0.25, frame 0.1 and no timers, it gives up
    // after three frames, at 0.3.
    while (!done()) {
        if (elapsed >= limit) return false;
        double length = frame;
        if (auto due = nextTimedDueIn(); due && *due > kTimeEpsilon && *due < length) length = *due;
        step(length);
        elapsed += length;
    }
    return true;
}

}  // namespace ludo::platform
