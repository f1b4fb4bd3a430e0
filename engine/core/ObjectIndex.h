// Game objects grouped by one text key (their name, or their tag), each group in creation order,
// so that a find by name or tag looks at the objects that match instead of every object there is.
// An object leaves its group when it is destroyed or its key changes; inactive objects stay in
// their group and the finds skip them.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class GameObject;

class ObjectIndex {
public:
    // One place in a group: the object's creation serial, and the object, or null once it left.
    struct Entry {
        std::uint64_t serial = 0;
        GameObject* object = nullptr;
    };

    // Puts `object` in the group of `key`, in its place by creation order. Adding the newest
    // object (the usual case) appends to the group.
    void Add(std::string_view key, GameObject* object);
    // Takes `object` out of the group of `key`; nothing happens if it is not there.
    void Remove(std::string_view key, GameObject* object);
    // The places under `key`, oldest first, starting at a live object; a place whose object has
    // left reads null. Empty when no object has the key. Valid until the index changes. Looking
    // up does not allocate.
    std::span<const Entry> Group(std::string_view key) const;

private:
    // Removals leave a null place behind, so that taking out one of thousands of zombies does not
    // move all the others; a group is packed once half of it is gone, and the places before its
    // oldest live object are skipped, so a lookup never walks a long run of departed objects.
    struct Bucket {
        std::vector<Entry> entries;
        std::size_t first = 0;  // place of the oldest live object
        std::size_t holes = 0;  // null places, before `first` or after it
    };
    // Lets the map be searched with a string_view without building a std::string.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    using Buckets = std::unordered_map<std::string, Bucket, KeyHash, std::equal_to<>>;

    static void Pack(Bucket& group);

    Buckets buckets_;
};

}  // namespace engine
