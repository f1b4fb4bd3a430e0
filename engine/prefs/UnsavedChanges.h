// The progress-store changes that the file could not take (another process held its lock, the
// disk was full), kept for this run: reads see them, so a caller that writes a key and reads it
// back, or reads a key, adds to it and writes it again, gets the value it wrote; and the store
// saves them with its next write or when it closes.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class UnsavedChanges {
public:
    // A key deleted since it was last saved.
    struct Deleted {};
    using Value = std::variant<Deleted, int, float, std::string>;
    using ByKey = std::map<std::string, Value, std::less<>>;

    // The key's latest change, replacing any earlier unsaved one.
    void Keep(std::string_view key, Value value);
    // Every key deleted: earlier unsaved changes go, and every saved key reads as absent.
    void KeepDeleteAll();

    // The key's unsaved change; null when it has none.
    const Value* Find(std::string_view key) const;
    // True when an unsaved DeleteAll hides every saved key that has no change of its own.
    bool AllDeleted() const { return allDeleted_; }
    const ByKey& Changes() const { return changes_; }
    bool Empty() const { return changes_.empty() && !allDeleted_; }
    // How many changes are waiting (a DeleteAll counts as one).
    std::size_t Count() const { return changes_.size() + (allDeleted_ ? 1 : 0); }
    void Clear();

private:
    ByKey changes_;
    bool allDeleted_ = false;
};

}  // namespace engine
