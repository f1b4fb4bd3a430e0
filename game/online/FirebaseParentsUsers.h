// The payload of a one-field write to the cloud record: the field and its text.
#pragma once

#include <map>
#include <string>

#include "game/online/DatabaseSubType.h"

class FirebaseParentsUsers {
public:
    DatabaseSubType databaseSubType;
    std::string value;

    FirebaseParentsUsers(DatabaseSubType databaseSubType, std::string value);

    // One entry, the field's key mapped to the text; empty for a field number outside the list.
    std::map<std::string, std::string> ToDictionary() const;
};
