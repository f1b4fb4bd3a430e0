// The realtime JSON database: one tree of keyed nodes shared by every player of the game.
// References are made from here; a backend stores the tree. The reference checks keys, paths and
// values before a backend sees them, so a backend gets only well-formed calls.
// Made with std::make_shared (references hold it weakly).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "services/core/Task.h"
#include "services/database/DataSnapshot.h"
#include "services/database/DatabaseReference.h"

namespace services {

class RealtimeDatabase : public std::enable_shared_from_this<RealtimeDatabase> {
public:
    virtual ~RealtimeDatabase() = default;

    DatabaseReference Root();
    // The reference at "Users/abc"; an invalid reference if a key of the path is refused.
    DatabaseReference Reference(std::string_view path);

    // What a backend provides. Calls come from the main thread; the work is done off it and the task
    // ends from any thread. Writes and reads are carried out in the order they were made.
    virtual Task<DataSnapshot> Read(const std::vector<std::string>& path) = 0;
    // A null value removes the node (and parents left empty).
    virtual Task<Done> Write(const std::vector<std::string>& path, nlohmann::json value) = 0;
    // `children` is an object; each member is written below `path` as one change.
    virtual Task<Done> Update(const std::vector<std::string>& path, nlohmann::json children) = 0;
};

}  // namespace services
