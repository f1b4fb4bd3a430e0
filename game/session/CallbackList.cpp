// Copy-on-write callback lists.
#include "game/session/CallbackList.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Prefetch.h"

namespace UpdateManagerLibrary {

CallbackList::CallbackList() : list_(std::make_shared<const Callbacks>()) { spare_.reserve(kSpareLists); }

std::shared_ptr<CallbackList::Callbacks> CallbackList::TakeSpare(std::size_t capacity) {
    {
        std::lock_guard lock(spareMutex_);
        for (std::size_t i = 0; i < spare_.size(); ++i) {
            // Held only here: the list is neither the current one nor read by a running pass
            // (a pass can only take the current list, and this one has been replaced).
            if (spare_[i].use_count() != 1) continue;
            std::shared_ptr<Callbacks> list = std::move(spare_[i]);
            spare_[i] = std::move(spare_.back());
            spare_.pop_back();
            list->clear();
            if (list->capacity() < capacity) list->reserve(capacity + capacity / 2);
            return list;
        }
    }
    auto list = std::make_shared<Callbacks>();
    list->reserve(capacity + capacity / 2);
    return list;
}

void CallbackList::Retire(std::shared_ptr<const Callbacks> list) {
    // Every list was made mutable by TakeSpare and is only read while current.
    std::shared_ptr<Callbacks> mutableList = std::const_pointer_cast<Callbacks>(std::move(list));
    std::lock_guard lock(spareMutex_);
    if (spare_.size() < kSpareLists) spare_.push_back(std::move(mutableList));
}

void CallbackList::Swap(const std::shared_ptr<Callbacks>& next, std::shared_ptr<const Callbacks>& current,
                        bool& done) {
    std::shared_ptr<const Callbacks> replaced = current;
    done = list_.compare_exchange_weak(current, std::shared_ptr<const Callbacks>(next), std::memory_order_acq_rel,
                                       std::memory_order_acquire);
    Retire(done ? std::move(replaced) : std::shared_ptr<const Callbacks>(next));
}

void CallbackList::Add(const EventCallback& callback) {
    std::shared_ptr<const Callbacks> current = Snapshot();
    bool done = false;
    while (!done) {
        std::shared_ptr<Callbacks> next = TakeSpare(current->size() + 1);
        next->assign(current->begin(), current->end());
        next->push_back(callback);
        Swap(next, current, done);
    }
}

void CallbackList::RemoveLast(const EventCallback& callback) {
    std::shared_ptr<const Callbacks> current = Snapshot();
    bool done = false;
    while (!done) {
        auto found = std::find(current->rbegin(), current->rend(), callback);
        if (found == current->rend()) return;
        const auto position = std::next(found).base();
        std::shared_ptr<Callbacks> next = TakeSpare(current->size() - 1);
        next->insert(next->end(), current->begin(), position);
        next->insert(next->end(), std::next(position), current->end());
        Swap(next, current, done);
    }
}

void CallbackList::Invoke() const {
    const std::shared_ptr<const Callbacks> callbacks = Snapshot();
    if (callbacks->empty()) return;
    const Callbacks& list = *callbacks;
    const std::size_t count = list.size();
    try {
        for (std::size_t i = 0; i < count; ++i) {
            // A horde's objects lie all over memory: the front of the object a few callbacks on is
            // asked for now, so it has arrived by its turn.
            if (i + kPrefetchAhead < count)
                engine::PrefetchBytes(list[i + kPrefetchAhead].target(), kPrefetchLines * engine::kCacheLineBytes);
            list[i]();
        }
    } catch (const std::exception& error) {
        engine::Log::Error(std::string(error.what()));
    } catch (...) {
        engine::Log::Error("A frame callback failed with an unknown error.");
    }
}

std::size_t CallbackList::Count() const { return Snapshot()->size(); }

bool CallbackList::Contains(const EventCallback& callback) const {
    const auto callbacks = Snapshot();
    return std::find(callbacks->begin(), callbacks->end(), callback) != callbacks->end();
}

void CallbackList::Clear() { list_.store(std::make_shared<const Callbacks>(), std::memory_order_release); }

}  // namespace UpdateManagerLibrary
