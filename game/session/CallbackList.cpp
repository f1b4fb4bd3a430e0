// Copy-on-write callback lists.
#include "game/session/CallbackList.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace UpdateManagerLibrary {

CallbackList::CallbackList() : list_(std::make_shared<const Callbacks>()) {}

void CallbackList::Add(const EventCallback& callback) {
    std::shared_ptr<const Callbacks> current = Snapshot();
    std::shared_ptr<const Callbacks> next;
    do {
        auto built = std::make_shared<Callbacks>();
        built->reserve(current->size() + 1);
        built->assign(current->begin(), current->end());
        built->push_back(callback);
        next = std::move(built);
    } while (!list_.compare_exchange_weak(current, next, std::memory_order_acq_rel, std::memory_order_acquire));
}

void CallbackList::RemoveLast(const EventCallback& callback) {
    std::shared_ptr<const Callbacks> current = Snapshot();
    std::shared_ptr<const Callbacks> next;
    do {
        auto found = std::find(current->rbegin(), current->rend(), callback);
        if (found == current->rend()) return;
        const auto position = std::next(found).base();
        auto built = std::make_shared<Callbacks>();
        built->reserve(current->size() - 1);
        built->insert(built->end(), current->begin(), position);
        built->insert(built->end(), std::next(position), current->end());
        next = std::move(built);
    } while (!list_.compare_exchange_weak(current, next, std::memory_order_acq_rel, std::memory_order_acquire));
}

void CallbackList::Invoke() const {
    const std::shared_ptr<const Callbacks> callbacks = Snapshot();
    if (callbacks->empty()) return;
    try {
        for (const EventCallback& callback : *callbacks) callback();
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
