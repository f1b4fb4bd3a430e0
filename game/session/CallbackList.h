// One of the dispatcher's lists of frame callbacks. The list is never changed in place: adding
// or removing builds a new list and swaps it in with a compare-and-swap, retried until it holds,
// so a pass that is running keeps calling the list as it stood when it began. A pass allocates
// nothing, and neither does a change once the list has settled: replaced lists are kept and
// refilled as soon as no pass reads them any more (pooled bullets and effects subscribe and
// unsubscribe on every shot).
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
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
    static constexpr std::size_t kSpareLists = 4;
    // A pass fetches the first kPrefetchLines cache lines of the object this many callbacks ahead
    // (an object keeps what every call reads at its front).
    static constexpr std::size_t kPrefetchAhead = 6;
    static constexpr std::size_t kPrefetchLines = 3;

    std::shared_ptr<const Callbacks> Snapshot() const { return list_.load(std::memory_order_acquire); }
    // An empty list with room for `capacity`: a replaced one that no pass holds, or a new one.
    std::shared_ptr<Callbacks> TakeSpare(std::size_t capacity);
    // Keeps a replaced (or unused) list for refilling later.
    void Retire(std::shared_ptr<const Callbacks> list);
    void Swap(const std::shared_ptr<Callbacks>& next, std::shared_ptr<const Callbacks>& current, bool& done);

    std::atomic<std::shared_ptr<const Callbacks>> list_;
    std::mutex spareMutex_;
    std::vector<std::shared_ptr<Callbacks>> spare_;
};

}  // namespace UpdateManagerLibrary
