#pragma once
// Routines: component methods that run across frames as C++20 coroutines.
//
//     engine::Routine StartEngineDelayed() {
//         engineRunning = false;
//         co_await engine::wait_seconds(1);
//         engineRunning = true;
//     }
//     ... start_routine(StartEngineDelayed());
//
// A routine runs at once up to its first wait. The engine resumes it at the point of the
// frame its wait names: scaled seconds, real seconds, the next frame and a predicate after the
// frame updates; a physics step right after that step; the end of the frame last of all.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

enum class WaitKind { None, Seconds, RealSeconds, Frame, PhysicsStep, EndOfFrame, Until };

/// What a suspended routine waits for.
struct Wait {
    WaitKind kind = WaitKind::None;
    double seconds = 0;
    std::function<bool()> until;
};

/// The return type of a routine method.
class Routine {
public:
    struct promise_type {
        Wait wait;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    /// Hands the coroutine over to the scheduler.
    Handle release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

/// The awaitable of every wait.
struct WaitAwaiter {
    Wait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) { handle.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};

/// Waits `seconds` of scaled time (held while the time scale is 0).
inline WaitAwaiter wait_seconds(double seconds) { return {{WaitKind::Seconds, seconds, {}}}; }
/// Waits `seconds` of real time, whatever the time scale.
inline WaitAwaiter wait_real_seconds(double seconds) {
    return {{WaitKind::RealSeconds, seconds, {}}};
}
/// Waits until the next frame, after its frame updates.
inline WaitAwaiter wait_frame() { return {{WaitKind::Frame, 0, {}}}; }
/// Waits until right after the next physics step.
inline WaitAwaiter wait_physics_step() { return {{WaitKind::PhysicsStep, 0, {}}}; }
/// Waits until the end of this frame (of the next one when already there).
inline WaitAwaiter wait_end_of_frame() { return {{WaitKind::EndOfFrame, 0, {}}}; }
/// Waits until `predicate` holds, checked once per frame after the frame updates.
inline WaitAwaiter wait_until(std::function<bool()> predicate) {
    return {{WaitKind::Until, 0, std::move(predicate)}};
}

/// Identifies a started routine; reads not running once it ended or was stopped.
struct RoutineHandle {
    std::uint64_t id = 0;
    bool is_running() const;
    explicit operator bool() const { return id != 0; }
};

}  // namespace engine
