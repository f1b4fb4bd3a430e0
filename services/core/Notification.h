// A notification the game subscribes handlers to (the authentication state changed, a fetch of
// remote settings finished). Handlers run on the main thread, in subscription order.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/MainThreadQueue.h"

namespace services {

template <class... Args>
class Notification {
public:
    using Handler = std::function<void(const Args&...)>;
    // Names one subscription; 0 is never handed out.
    using Subscription = std::uint64_t;

    Notification() : state_(std::make_shared<State>()) {}
    Notification(const Notification&) = delete;
    Notification& operator=(const Notification&) = delete;

    // Main thread. An empty handler is not subscribed (0 is returned).
    Subscription Subscribe(Handler handler) {
        if (!handler) return 0;
        std::lock_guard lock(state_->mutex);
        const Subscription id = ++state_->lastId;
        state_->handlers.push_back({id, std::make_shared<Handler>(std::move(handler))});
        return id;
    }

    // Main thread. False if `id` was not subscribed. A handler unsubscribed while the notification
    // is being raised is not called after that.
    bool Unsubscribe(Subscription id) {
        std::lock_guard lock(state_->mutex);
        auto& list = state_->handlers;
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (it->id == id) {
                list.erase(it);
                return true;
            }
        }
        return false;
    }

    std::size_t HandlerCount() const {
        std::lock_guard lock(state_->mutex);
        return state_->handlers.size();
    }

    // Main thread: calls every handler now. Handlers subscribed meanwhile wait for the next raise.
    void Raise(const Args&... args) const { RaiseOn(*state_, args...); }

    // Any thread: raises the notification at the main-thread queue's next drain. Nothing happens
    // if the notification is gone by then.
    void Post(Args... args) const {
        std::weak_ptr<State> weak = state_;
        engine::MainThreadQueue::Post([weak, args...] {
            if (auto state = weak.lock()) RaiseOn(*state, args...);
        });
    }

private:
    struct Entry {
        Subscription id;
        std::shared_ptr<Handler> handler;
    };
    struct State {
        mutable std::mutex mutex;
        Subscription lastId = 0;
        std::vector<Entry> handlers;
    };

    static bool StillSubscribed(State& state, Subscription id) {
        std::lock_guard lock(state.mutex);
        for (const Entry& entry : state.handlers) {
            if (entry.id == id) return true;
        }
        return false;
    }

    static void RaiseOn(State& state, const Args&... args) {
        std::vector<Entry> snapshot;
        {
            std::lock_guard lock(state.mutex);
            snapshot = state.handlers;
        }
        for (const Entry& entry : snapshot) {
            if (StillSubscribed(state, entry.id)) (*entry.handler)(args...);
        }
    }

    std::shared_ptr<State> state_;
};

}  // namespace services
