// Names of the database's error codes.
#include "services/database/DatabaseError.h"

namespace services {

// Names the database's error codes and builds failures that carry them. Codes travel as plain
// integers in ServiceError, so a number outside the enum can arrive here; it falls past the switch
// and keeps its value, 42 becoming "Error42".
std::string DatabaseErrorName(int code) {
    switch (static_cast<DatabaseError>(code)) {
        case DatabaseError::None: return "None";
        case DatabaseError::InvalidKey: return "InvalidKey";
        case DatabaseError::InvalidValue: return "InvalidValue";
        case DatabaseError::StorageFailed: return "StorageFailed";
        case DatabaseError::Disconnected: return "Disconnected";
        case DatabaseError::NetworkError: return "NetworkError";
        case DatabaseError::PermissionDenied: return "PermissionDenied";
    }
    return "Error" + std::to_string(code);
}

ServiceError MakeDatabaseError(DatabaseError code, std::string message) {
    ServiceError error;
    error.source = ErrorSource::Database;
    error.code = static_cast<int>(code);
    // Derived from the code just stored, so the number and its name cannot disagree.
    error.codeName = DatabaseErrorName(error.code);
    error.message = std::move(message);
    return error;
}

}  // namespace services
