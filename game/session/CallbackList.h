// One of the dispatcher's lists of frame callbacks. The list is never changed in place: adding
// or removing builds a new list and swaps it in with a compare-and-swap, retried until it holds,
// so a pass that is running keeps calling the list as it stood when it began. A pass allocates
// nothing.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <vector>

#include "game/session/EventCallback.h"

namespace UpdateManagerLibrary {

class CallbackList {
public:
    using Callbacks = std::vector<EventCallback>;

    CallbackList();

    // Appends; the same callback may stand on the list more than once.
    void Add(const EventCallback& callback);
    // Removes the last equal callback; a callback not on the list changes nothing.
    void RemoveLast(const EventCallback& callback);
    // Calls every callback in subscription order. An error from a callback ends the pass (it is
    // logged); the next pass starts again from the first callback.
    void Invoke() const;

    std::size_t Count() const;
    bool Contains(const EventCallback& callback) const;
    // Empties the list (tests; a fresh application).
    void Clear();

private:
    std::shared_ptr<const Callbacks> Snapshot() const { return list_.load(std::memory_order_acquire); }

    std::atomic<std::shared_ptr<const Callbacks>> list_;
};

}  // namespace UpdateManagerLibrary
