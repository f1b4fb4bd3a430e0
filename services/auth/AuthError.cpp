// Names of the authentication error codes.
#include "services/auth/AuthError.h"

namespace services {

// Turns an error code into its enumerator's name for messages. The enum's fixed underlying type
// makes casting an unlisted int valid; such a value matches no case, so 42 gives "Error42".
std::string AuthErrorName(int code) {
    switch (static_cast<AuthError>(code)) {
        case AuthError::None: return "None";
        case AuthError::InvalidCredential: return "InvalidCredential";
        case AuthError::UserNotFound: return "UserNotFound";
        case AuthError::UserDisabled: return "UserDisabled";
        case AuthError::NetworkRequestFailed: return "NetworkRequestFailed";
        case AuthError::Internal: return "Internal";
        case AuthError::OperationInProgress: return "OperationInProgress";
    }
    return "Error" + std::to_string(code);
}

}  // namespace services
