// Routines: timed behaviour written as C++20 coroutines owned by a component.
//
//   Routine Blink() {
//       while (true) {
//           light->SetEnabled(!light->enabled());
//           co_await WaitForSeconds(0.5f);   // scaled game time: stops at time scale 0
//       }
//   }
//   StartCoroutine(Blink());
//
// A routine does nothing until a component starts it; its first part then runs at once, up to
// its first wait. Waits: WaitForSeconds (scaled), WaitForSecondsRealtime (unscaled), NextFrame,
// WaitUntil / WaitWhile (a predicate checked once per frame), a Coroutine handle (waits for that
// routine to end), or another Routine (started as a child of the same owner and waited for).
// Routines resume once per frame, after the per-frame calls. An error escaping a routine is
// logged and ends it. Coroutine frames come from a pool, so a steady state allocates nothing.
#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

enum class WaitKind : std::uint8_t { None, Seconds, RealSeconds, NextFrame, Until, While, Routine };

// What a suspended routine waits for.
struct WaitState {
    WaitKind kind = WaitKind::None;
    double until = 0.0;                          // clock value, seconds
    bool (*predicate)(void*) = nullptr;          // Until / While
    void* predicateObject = nullptr;
    std::uint64_t routineId = 0;                 // Routine
};

class Routine {
public:
    struct promise_type {
        WaitState wait;
        std::exception_ptr error;

        Routine get_return_object() noexcept {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }

        static void* operator new(std::size_t size);
        static void operator delete(void* pointer, std::size_t size) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();  // a routine that was never started is simply freed

    explicit operator bool() const { return static_cast<bool>(handle_); }
    // Hands the coroutine frame over to the scheduler.
    Handle Release() { return std::exchange(handle_, {}); }

    // `co_await SomeRoutine()` inside a routine: runs it as a child and waits for its end.
    struct ChildAwaiter;
    ChildAwaiter operator co_await() &&;

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_{};
};

// Handle of a started routine; awaiting it waits until that routine has ended.
class Coroutine {
public:
    Coroutine() = default;
    explicit Coroutine(std::uint64_t id) : id_(id) {}
    std::uint64_t id() const { return id_; }
    bool IsRunning() const;
    explicit operator bool() const { return id_ != 0; }

    bool await_ready() const noexcept { return !IsRunning(); }
    void await_suspend(Routine::Handle waiting) const noexcept;
    void await_resume() const noexcept {}

private:
    std::uint64_t id_ = 0;
};

struct Routine::ChildAwaiter {
    Routine child;
    Coroutine started;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle waiting);
    void await_resume() const noexcept {}
};

// Waits `seconds` of scaled game time; at time scale 0 it does not end.
struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle waiting) const noexcept;
    void await_resume() const noexcept {}
};

// Waits `seconds` of unscaled time (the time scale does not apply).
struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle waiting) const noexcept;
    void await_resume() const noexcept {}
};

// Resumes on the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle waiting) const noexcept { waiting.promise().wait = {WaitKind::NextFrame}; }
    void await_resume() const noexcept {}
};

// Resumes on the first later frame on which predicate() is true (checked once per frame).
template <class Predicate>
struct WaitUntil {
    Predicate predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle waiting) noexcept {
        waiting.promise().wait = {WaitKind::Until, 0.0, &Call, &predicate, 0};
    }
    void await_resume() const noexcept {}
    static bool Call(void* p) { return (*static_cast<Predicate*>(p))(); }
};
template <class Predicate>
WaitUntil(Predicate) -> WaitUntil<Predicate>;

// Resumes on the first later frame on which predicate() is false.
template <class Predicate>
struct WaitWhile {
    Predicate predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle waiting) noexcept {
        waiting.promise().wait = {WaitKind::While, 0.0, &WaitUntil<Predicate>::Call, &predicate, 0};
    }
    void await_resume() const noexcept {}
};
template <class Predicate>
WaitWhile(Predicate) -> WaitWhile<Predicate>;

}  // namespace engine
