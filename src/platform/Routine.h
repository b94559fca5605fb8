#pragma once

#include <coroutine>
#include <utility>

namespace velorun {

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { NextFrame, ScaledSeconds, RealSeconds, EndOfFrame };
    Kind kind = Kind::NextFrame;
    float remaining = 0.0f;
};

// A cooperative process written as a C++20 coroutine:
//   Routine Fade() { co_await WaitSeconds{1.0f}; ... }
// Started with Component::startRoutine; it runs at once up to its first wait.
class Routine {
  public:
    struct promise_type {
        RoutineWait wait;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Hands the coroutine over to a runner.
    Handle release() { return std::exchange(handle_, {}); }

  private:
    Handle handle_;
};

// Awaitables.
struct WaitFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = {RoutineWait::Kind::NextFrame, 0.0f};
    }
    void await_resume() const noexcept {}
};

struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = {RoutineWait::Kind::ScaledSeconds, seconds};
    }
    void await_resume() const noexcept {}
};

// Unaffected by the time scale, for what must move while the game is paused.
struct WaitRealSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = {RoutineWait::Kind::RealSeconds, seconds};
    }
    void await_resume() const noexcept {}
};

struct WaitEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = {RoutineWait::Kind::EndOfFrame, 0.0f};
    }
    void await_resume() const noexcept {}
};

}  // namespace velorun
