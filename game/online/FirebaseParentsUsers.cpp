// The payload of a one-field write to the cloud record.
#include "game/online/FirebaseParentsUsers.h"

#include <utility>

// Pairs one field with its text and turns the pair into a map of one entry, or of none when the
// field's key name is empty.
FirebaseParentsUsers::FirebaseParentsUsers(DatabaseSubType databaseSubType_, std::string value_)
    : databaseSubType(databaseSubType_), value(std::move(value_)) {}

std::map<std::string, std::string> FirebaseParentsUsers::ToDictionary() const {
    std::map<std::string, std::string> entry;
    const std::string_view key = DatabaseSubTypeName(databaseSubType);
    if (!key.empty()) entry.emplace(std::string(key), value);
    return entry;
}
