// What a read of the realtime database gives: an unchanging copy of one node with its whole
// subtree. Cheap to copy; children share the copy read. Any thread may read it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace services {

class DataSnapshot {
public:
    // A snapshot of nothing: exists() is false.
    DataSnapshot() = default;
    // A snapshot of `value` under `key` (the root's key is empty). A null value means no node.
    DataSnapshot(std::string key, nlohmann::json value);

    const std::string& key() const { return key_; }
    // False when no node was at the path (or the child asked for is not there).
    bool exists() const;
    // The node's value with its subtree; null when it does not exist.
    const nlohmann::json& value() const;

    // The children (an object's members), in the database's key order (KeyOrderLess).
    std::vector<DataSnapshot> children() const;
    std::size_t childrenCount() const;
    bool HasChild(std::string_view key) const;
    // The child under `key`, or a snapshot of nothing (also for a key the database refuses).
    DataSnapshot Child(std::string_view key) const;

    // The value as a whole number: integers in the 64-bit range and whole floating-point numbers
    // inside it. None for anything else (text, fractions, huge numbers, objects).
    std::optional<std::int64_t> ValueAsInt() const;
    // The value as text: text as it is; numbers and true/false as their JSON text; objects and
    // lists as JSON; "" when there is no node.
    std::string ValueAsText() const;

private:
    DataSnapshot(std::string key, std::shared_ptr<const nlohmann::json> node);

    std::string key_;
    // Points into the tree read; shares its ownership.
    std::shared_ptr<const nlohmann::json> node_;
};

}  // namespace services
