// A place in the realtime database tree, named by its path from the root. Holding one does not
// keep the database alive: after the database is gone, calls fail with Disconnected.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "services/core/Task.h"
#include "services/database/DataSnapshot.h"

namespace services {

class RealtimeDatabase;

// The deepest nesting a stored value may have (the root of the value counts as 1).
inline constexpr int kMaxValueDepth = 32;

class DatabaseReference {
public:
    // A reference to nowhere: every call fails with Disconnected.
    DatabaseReference() = default;

    // The keys from the root; empty for the root.
    const std::vector<std::string>& keys() const { return keys_; }
    // "Users/abc"; "" for the root.
    std::string path() const;
    // The last key; "" for the root.
    std::string key() const;
    // False when a key on the way was refused (`problem` says which); calls then fail with
    // InvalidKey and nothing is sent.
    bool valid() const { return problem_.empty(); }
    const std::string& problem() const { return problem_; }

    DatabaseReference Child(std::string_view key) const;

    // Reads the node with its whole subtree once.
    Task<DataSnapshot> GetValue() const;
    // Replaces the node's value (null removes the node).
    Task<Done> SetValue(nlohmann::json value) const;
    // Sets each named child of this node in one change, leaving its other children as they are.
    // `children` must be a JSON object; a null member removes that child.
    Task<Done> UpdateChildren(nlohmann::json children) const;

private:
    friend class RealtimeDatabase;
    DatabaseReference(std::weak_ptr<RealtimeDatabase> database, std::vector<std::string> keys, std::string problem);

    std::weak_ptr<RealtimeDatabase> database_;
    std::vector<std::string> keys_;
    std::string problem_;
};

// Why `value` cannot be stored, or none when it can (depth, UTF-8, finite numbers, member keys).
std::optional<std::string> ValueProblem(const nlohmann::json& value);

}  // namespace services
