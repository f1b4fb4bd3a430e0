// Names of the account sign-in's status codes.
#include "services/signin/SignInStatus.h"

#include <string>
#include <utility>

namespace services {

// Turns sign-in status codes into names and builds the ServiceError a sign-in fails with, its code
// and name both taken from the same status.
std::string StatusName(SignInStatus status) { return SignInStatusName(static_cast<int>(status)); }

std::string SignInStatusName(int code) {
    // The enum is based on int, so casting an unlisted number is well defined and simply matches
    // no case: 42 leaves the switch and gives "Status42".
    switch (static_cast<SignInStatus>(code)) {
        case SignInStatus::Success: return "Success";
        case SignInStatus::DeveloperError: return "DeveloperError";
        case SignInStatus::SignInRequired: return "SignInRequired";
        case SignInStatus::NetworkError: return "NetworkError";
        case SignInStatus::InternalError: return "InternalError";
        case SignInStatus::Canceled: return "Canceled";
        case SignInStatus::Interrupted: return "Interrupted";
        case SignInStatus::Timeout: return "Timeout";
    }
    return "Status" + std::to_string(code);
}

ServiceError MakeSignInError(SignInStatus status, std::string message) {
    ServiceError error;
    error.source = ErrorSource::SignIn;
    error.code = static_cast<int>(status);
    error.codeName = StatusName(status);
    error.message = std::move(message);
    return error;
}

}  // namespace services
