#pragma once

#include <coroutine>
#include <functional>

namespace ludo::platform {

// Which clock a wait or timer follows: scaled time stops when the time scale is 0,
// real time always runs.
enum class TimeKind { Scaled, Realtime };

class MainLoop;

namespace detail {

// What a running routine (and the routines it awaits) is waiting for.
struct RoutineTask {
    enum class Wait { None, Time, Frame, Until };

    MainLoop* loop = nullptr;
    std::coroutine_handle<> resumePoint;
    Wait wait = Wait::None;
    TimeKind kind = TimeKind::Scaled;
    double dueAt = 0;
    unsigned long long afterFrame = 0;
    std::function<bool()> until;
    bool finished = false;
};

}  // namespace detail

// A stepwise routine: a coroutine that `co_await`s `wait`, `waitRealtime`, `nextFrame`,
// `until` or another `Routine`. It does nothing until started with `MainLoop::start`
// (or awaited by a running routine), and always resumes on the main loop.
//
// g++ 12 mishandles class temporaries (a lambda turned into std::function, a moved
// capture) inside a co_await operand and may destroy them twice. Build the awaited
// routine as a named local first: `Routine walk = moveTo(...); co_await walk;`.
class [[nodiscard]] Routine {
  public:
    struct promise_type {
        detail::RoutineTask* task = nullptr;
        std::coroutine_handle<> continuation;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto& promise = h.promise();
                if (promise.continuation) return promise.continuation;
                if (promise.task) promise.task->finished = true;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Awaiting a routine runs it inside the awaiting one, to its end.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    template <typename P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
        handle_.promise().task = parent.promise().task;
        handle_.promise().continuation = parent;
        return handle_;
    }
    void await_resume() const noexcept {}

    // Hands the coroutine over to the loop.
    Handle release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }

  private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

namespace detail {

// Suspends the awaiting routine until its task's wait condition holds.
struct SuspendAwaiter {
    RoutineTask::Wait wait;
    TimeKind kind = TimeKind::Scaled;
    double seconds = 0;
    std::function<bool()> until;

    bool await_ready() const { return wait == RoutineTask::Wait::Until && until(); }
    template <typename P>
    void await_suspend(std::coroutine_handle<P> h) {
        arm(*h.promise().task, h);
    }
    void await_resume() const noexcept {}

  private:
    void arm(RoutineTask& task, std::coroutine_handle<> h);
};

}  // namespace detail

// Resumes in the first frame at or after `seconds` of scaled time (at least one frame).
detail::SuspendAwaiter wait(double seconds);
// The same on the real-time clock, which the time scale does not affect.
detail::SuspendAwaiter waitRealtime(double seconds);
// Resumes in the next frame.
detail::SuspendAwaiter nextFrame();
// Resumes in the first frame in which `predicate` holds (at once if it holds now). The
// wait asks for no frames of its own: the predicate is checked after each frame, and a
// frame comes when a timer, input, a post or an animation brings one.
detail::SuspendAwaiter until(std::function<bool()> predicate);

}  // namespace ludo::platform
