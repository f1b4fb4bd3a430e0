// The error codes of a failed database call (source Database).
#pragma once

#include <string>

#include "services/core/ServiceError.h"

namespace services {

enum class DatabaseError : int {
    None = 0,
    // A key or path the database does not take.
    InvalidKey = 1,
    // A value it does not take: nested deeper than kMaxValueDepth, text that is not UTF-8, a
    // number that is not finite, an update that is not a set of named children.
    InvalidValue = 2,
    // The database's storage could not be read or written; nothing was changed.
    StorageFailed = 3,
    // The database was shut down before the call.
    Disconnected = 4,
    NetworkError = 5,
    PermissionDenied = 6,
};

std::string DatabaseErrorName(int code);
ServiceError MakeDatabaseError(DatabaseError code, std::string message);

}  // namespace services
