// Progress-store changes waiting to be saved.
#include "engine/prefs/UnsavedChanges.h"

#include <utility>

namespace engine {

// Holds at most one pending change per key, beside a flag that stands for deleting everything; a
// later change to a key overwrites the earlier one.
void UnsavedChanges::Keep(std::string_view key, Value value) {
    const auto found = changes_.find(key);
    if (found != changes_.end()) {
        found->second = std::move(value);
    } else {
        changes_.emplace(std::string(key), std::move(value));
    }
}

void UnsavedChanges::KeepDeleteAll() {
    changes_.clear();
    // Keep leaves this flag set, so changes kept afterwards apply on top of the delete.
    allDeleted_ = true;
}

const UnsavedChanges::Value* UnsavedChanges::Find(std::string_view key) const {
    const auto found = changes_.find(key);
    return found == changes_.end() ? nullptr : &found->second;
}

void UnsavedChanges::Clear() {
    changes_.clear();
    allDeleted_ = false;
}

}  // namespace engine
