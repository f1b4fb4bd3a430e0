// The status codes a failed account sign-in carries, and their names for log lines.
#pragma once

#include <string>
#include <string_view>

#include "services/core/ServiceError.h"

namespace services {

enum class SignInStatus : int {
    Success = 0,
    // The game's project is set up wrongly (for example no web client id).
    DeveloperError = 1,
    // Silent sign-in: nobody signed in on this device before, the player has to choose an account.
    SignInRequired = 2,
    NetworkError = 3,
    InternalError = 4,
    // The player closed the account chooser.
    Canceled = 5,
    // Another sign-in was already running.
    Interrupted = 6,
    Timeout = 7,
};

// "DeveloperError", "Canceled", ...; "Status" followed by the number for a code not listed.
std::string StatusName(SignInStatus status);
std::string SignInStatusName(int code);
// The failure a sign-in task ends with: the sign-in service, the status as code and name, the message.
ServiceError MakeSignInError(SignInStatus status, std::string message);

}  // namespace services
