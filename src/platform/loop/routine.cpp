/*
 * Suspends coroutines by writing what they wait for into a task, and destroys coroutine frames
 * when their owner goes. The free functions below only describe a wait; co_await then calls arm,
 * which fills in the task. A routine and those it awaits share one task, so the innermost one's
 * resume point is the one stored.
 */
#include "platform/loop/routine.h"

#include <exception>
#include <string>

#include "platform/log/log.h"
#include "platform/loop/main_loop.h"

namespace ludo::platform {

void Routine::promise_type::unhandled_exception() {
    // A routine that throws ends there; the failure is logged, the loop goes on.
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        log::error(std::string("Routine ended by an exception: ") + e.what());
    } catch (...) {
        log::error("Routine ended by an unknown exception");
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        // The old frame goes first, and the source is emptied afterwards so that one owner alone
        // destroys the new frame.
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

namespace detail {

void SuspendAwaiter::arm(RoutineTask& task, std::coroutine_handle<> h) {
    task.resumePoint = h;
    task.wait = wait;
    task.kind = kind;
    MainLoop& loop = *task.loop;
    task.afterFrame = loop.frameCount();
    const double now = kind == TimeKind::Scaled ? loop.time() : loop.realtime();
    // The clock is read on suspending: a 2-second wait begun at 5 is due at 7. Frame and predicate
    // waits pass 0 seconds.
    task.dueAt = now + seconds;
    task.until = std::move(until);
}

}  // namespace detail

detail::SuspendAwaiter wait(double seconds) {
    return {detail::RoutineTask::Wait::Time, TimeKind::Scaled, seconds, {}};
}

detail::SuspendAwaiter waitRealtime(double seconds) {
    return {detail::RoutineTask::Wait::Time, TimeKind::Realtime, seconds, {}};
}

detail::SuspendAwaiter nextFrame() {
    return {detail::RoutineTask::Wait::Frame, TimeKind::Scaled, 0, {}};
}

detail::SuspendAwaiter until(std::function<bool()> predicate) {
    return {detail::RoutineTask::Wait::Until, TimeKind::Scaled, 0, std::move(predicate)};
}

}  // namespace ludo::platform
