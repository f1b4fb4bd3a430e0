// The game's handle on a service call that finishes later: polled once a frame through its
// completed flag, or followed by continuations that always run on the main thread.
//
// A task ends exactly once: succeeded (with a result), faulted (with a failure) or cancelled.
// A backend ends it from any thread through its TaskSource. A continuation is posted to the
// engine's main-thread queue when the task ends, and is never run inside the call that registers
// it, even when the task has already ended: it then runs at the queue's next drain.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/MainThreadQueue.h"
#include "services/core/ServiceError.h"

namespace services {

enum class TaskStatus : std::uint8_t { Pending, Succeeded, Faulted, Cancelled };

// The result of a task that only reports that it ended.
struct Done {};

template <class T>
class TaskSource;

namespace detail {

template <class T>
struct TaskState {
    std::mutex mutex;
    std::atomic<TaskStatus> status{TaskStatus::Pending};
    T result{};
    ServiceError failure;
    std::vector<std::function<void()>> continuations;
};

}  // namespace detail

template <class T>
class Task {
public:
    using Continuation = std::function<void(const Task<T>&)>;

    // An empty handle: not valid, never completes.
    Task() = default;

    bool valid() const { return state_ != nullptr; }
    TaskStatus status() const { return state_ ? state_->status.load(std::memory_order_acquire) : TaskStatus::Pending; }
    // True once the task has ended in any way. Any thread; cheap enough to poll every frame.
    bool IsCompleted() const { return status() != TaskStatus::Pending; }
    bool IsSucceeded() const { return status() == TaskStatus::Succeeded; }
    bool IsFaulted() const { return status() == TaskStatus::Faulted; }
    bool IsCancelled() const { return status() == TaskStatus::Cancelled; }

    // The result once the task succeeded; a default value before that or after a failure.
    const T& Result() const {
        static const T kNone{};
        return IsSucceeded() ? state_->result : kNone;
    }
    // The failure once the task faulted (its first inner failure is the backend's); null otherwise.
    const ServiceError* Failure() const { return IsFaulted() ? &state_->failure : nullptr; }

    // Runs `continuation` on the main thread after the task ends. Any thread may register; the
    // call itself never runs it. An empty task never runs it.
    void ContinueWith(Continuation continuation) const {
        if (!state_ || !continuation) return;
        auto run = [state = state_, continuation = std::move(continuation)] {
            engine::MainThreadQueue::Post([state, continuation] { continuation(Task<T>(state)); });
        };
        {
            std::lock_guard lock(state_->mutex);
            if (state_->status.load(std::memory_order_relaxed) == TaskStatus::Pending) {
                state_->continuations.push_back(std::move(run));
                return;
            }
        }
        run();
    }

    // Tasks that have already ended (for calls refused before any work starts).
    static Task FromResult(T value);
    static Task FromFailure(ServiceError backendFailure);
    static Task FromCancellation();

private:
    friend class TaskSource<T>;
    explicit Task(std::shared_ptr<detail::TaskState<T>> state) : state_(std::move(state)) {}

    std::shared_ptr<detail::TaskState<T>> state_;
};

// The backend's side of a task. The first Set... call ends the task; later ones return false and
// change nothing. Any thread.
template <class T>
class TaskSource {
public:
    TaskSource() : state_(std::make_shared<detail::TaskState<T>>()) {}

    Task<T> task() const { return Task<T>(state_); }

    bool SetResult(T value) {
        return Finish(TaskStatus::Succeeded, [&] { state_->result = std::move(value); });
    }
    // `backendFailure` becomes the first inner failure of the task's failure.
    bool SetFailure(ServiceError backendFailure) {
        return Finish(TaskStatus::Faulted,
                      [&] { state_->failure = ServiceError::Wrapping(std::move(backendFailure)); });
    }
    bool SetCancelled() {
        return Finish(TaskStatus::Cancelled, [] {});
    }

private:
    template <class Fill>
    bool Finish(TaskStatus end, Fill fill) {
        std::vector<std::function<void()>> continuations;
        {
            std::lock_guard lock(state_->mutex);
            if (state_->status.load(std::memory_order_relaxed) != TaskStatus::Pending) return false;
            fill();
            state_->status.store(end, std::memory_order_release);
            continuations.swap(state_->continuations);
        }
        for (auto& post : continuations) post();
        return true;
    }

    std::shared_ptr<detail::TaskState<T>> state_;
};

template <class T>
Task<T> Task<T>::FromResult(T value) {
    TaskSource<T> source;
    source.SetResult(std::move(value));
    return source.task();
}

template <class T>
Task<T> Task<T>::FromFailure(ServiceError backendFailure) {
    TaskSource<T> source;
    source.SetFailure(std::move(backendFailure));
    return source.task();
}

template <class T>
Task<T> Task<T>::FromCancellation() {
    TaskSource<T> source;
    source.SetCancelled();
    return source.task();
}

}  // namespace services
