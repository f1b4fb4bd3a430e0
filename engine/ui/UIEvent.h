// The events of the interface widgets (a button's click, a toggle's or slider's new value, a
// text entry's end): game code adds listeners, the widget invokes them.
#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    // Adds a listener; returns its id for RemoveListener. An empty function is refused (id 0).
    int AddListener(Listener listener) {
        if (!listener) {
            Log::Warning("UIEvent: an empty listener was not added.");
            return 0;
        }
        const int id = nextId_++;
        (invoking_ > 0 ? added_ : entries_).push_back(Entry{id, std::move(listener)});
        return id;
    }

    // Removes one listener by its id; an unknown id does nothing.
    void RemoveListener(int id) {
        for (Entry& entry : entries_) {
            if (entry.id == id) entry.id = 0;
        }
        std::erase_if(added_, [id](const Entry& entry) { return entry.id == id; });
        Compact();
    }

    void RemoveAllListeners() {
        for (Entry& entry : entries_) entry.id = 0;
        added_.clear();
        Compact();
    }

    std::size_t listenerCount() const {
        std::size_t count = added_.size();
        for (const Entry& entry : entries_) count += entry.id != 0 ? 1 : 0;
        return count;
    }

    // Calls the listeners in the order they were added. One added during the call first hears
    // the next call; one removed during it is skipped. An error escaping a listener is logged
    // and the others still run.
    void Invoke(Args... args) {
        ++invoking_;
        const std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (entries_[i].id == 0) continue;
            try {
                entries_[i].listener(args...);
            } catch (const std::exception& error) {
                Log::Error(std::string("UIEvent: a listener failed: ") + error.what());
            } catch (...) {
                Log::Error("UIEvent: a listener failed with an unknown error.");
            }
        }
        --invoking_;
        Compact();
    }

private:
    struct Entry {
        int id;  // 0 once removed
        Listener listener;
    };

    void Compact() {
        if (invoking_ > 0) return;
        std::erase_if(entries_, [](const Entry& entry) { return entry.id == 0; });
        for (Entry& entry : added_) entries_.push_back(std::move(entry));
        added_.clear();
    }

    std::vector<Entry> entries_;
    std::vector<Entry> added_;
    int nextId_ = 1;
    int invoking_ = 0;
};

}  // namespace engine
