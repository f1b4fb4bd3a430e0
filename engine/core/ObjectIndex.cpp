// Groups of game objects by name or tag, kept in creation order.
#include "engine/core/ObjectIndex.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

namespace {

bool SerialBefore(const ObjectIndex::Entry& entry, std::uint64_t serial) { return entry.serial < serial; }

}  // namespace

void ObjectIndex::Add(std::string_view key, GameObject* object) {
    auto found = buckets_.find(key);
    if (found == buckets_.end()) found = buckets_.emplace(std::string(key), Bucket{}).first;
    Bucket& group = found->second;
    std::vector<Entry>& entries = group.entries;
    const std::uint64_t serial = object->creationSerial();
    if (entries.empty() || entries.back().serial < serial) {
        // A bucket that exists holds a live object, which stays the oldest.
        entries.push_back(Entry{serial, object});
        return;
    }
    // An older object renamed or retagged into this group: its own old place may still be here.
    auto place = std::lower_bound(entries.begin(), entries.end(), serial, SerialBefore);
    const auto index = static_cast<std::size_t>(place - entries.begin());
    if (place != entries.end() && place->serial == serial) {
        if (place->object) return;
        place->object = object;
        --group.holes;
    } else {
        entries.insert(place, Entry{serial, object});
    }
    group.first = std::min(group.first, index);
}

void ObjectIndex::Remove(std::string_view key, GameObject* object) {
    auto found = buckets_.find(key);
    if (found == buckets_.end()) return;
    Bucket& group = found->second;
    std::vector<Entry>& entries = group.entries;
    auto place = std::lower_bound(entries.begin(), entries.end(), object->creationSerial(), SerialBefore);
    if (place == entries.end() || place->object != object) return;
    place->object = nullptr;
    ++group.holes;
    if (group.holes == entries.size()) {
        // The last one went: drop the group, so names used once (numbered pop-ups, say) do not
        // pile up over a long game.
        buckets_.erase(found);
        return;
    }
    while (!entries[group.first].object) ++group.first;
    if (group.holes * 2 > entries.size()) Pack(group);
}

void ObjectIndex::Pack(Bucket& group) {
    std::erase_if(group.entries, [](const Entry& entry) { return entry.object == nullptr; });
    group.first = 0;
    group.holes = 0;
}

std::span<const ObjectIndex::Entry> ObjectIndex::Group(std::string_view key) const {
    auto found = buckets_.find(key);
    if (found == buckets_.end()) return {};
    const Bucket& group = found->second;
    return std::span<const Entry>(group.entries).subspan(group.first);
}

}  // namespace engine
